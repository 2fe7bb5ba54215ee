// The drawings of the Midnight panel as lists of lines and texts in the pixels of their paint boxes:
// the schedule chart, the level axis and the speed axis. The window only paints these lists.
#pragma once

#include "editors/midnight_schedule.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

namespace midnight {

enum class PenStyle { Solid, Dot };

// One drawing step: a line from a to b with a pen, or a text whose top left is a.
struct DrawOp {
    enum Kind { Line, Text } kind = Line;
    QPoint a, b;
    QString text;
    uint32_t color = 0;  // TColor: blue, green, red from the high byte down
    int width = 1;
    PenStyle style = PenStyle::Solid;
    bool operator==(const DrawOp&) const = default;
};
using Drawing = QVector<DrawOp>;

inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kRed = 0x0000FF;
inline constexpr uint32_t kBlue = 0xFF0000;

// Half to the even neighbour, as the chart's scales round.
int roundEven(double v);

struct ChartDrawing {
    Drawing frame;  // on chartPaintBox: axes, level and hour labels
    Drawing plot;   // on midnightPaintBox: midnight line and step profile
    // Pictures of the points 2..n shown, those after n hidden; point 1 is left as it is.
    std::array<bool, 7> imageTouched{};
    std::array<bool, 7> imageVisible{};
    // Place of each point's picture in the chart panel: under its level, down to the time axis.
    std::array<QRect, 7> imageRect{};
};

// W, H: size of the plotting box; L, T: its place inside the chart panel; n: the number of points.
ChartDrawing chartDrawing(int W, int H, int L, int T, int n, const PointData& points);
// Axis position of a point in units of 1/11 hour: 15:00 is 0, 09:00 is 199.
double chartAxisPosition(int hour, int minute);

// Level axis on GraphRangeLevelPaintBox; bar = place and size of DALIGraphPaintBox.
// language: of the caption, 0 English, 1 German.
Drawing levelAxisDrawing(const QRect& bar, const QString& minText, const QString& maxText, int language = 0);

// Speed axis on GraphRangeSpeedPaintBox; bar = SpeedGraphPaintBox, graphTop/graphHeight = the
// current graph's paint box, whose place sets the value labels' heights.
struct SpeedAxis {
    Drawing drawing;
    QString topLabel;
    QString unitLabel;
    int unitLeft = 0;
};
// Raises EConvertError when minText is no integer. Null topLabel for an unknown code.
SpeedAxis speedAxisDrawing(int resolutionCode, const QRect& bar, int graphTop, int graphHeight, const QString& minText,
                           int language = 0);

}  // namespace midnight
