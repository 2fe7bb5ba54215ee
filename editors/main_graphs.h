// Scales and curves of the current, CLO and NTC graphs as drawing steps, so the window only paints
// them and the arithmetic can be checked without widgets.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>

namespace mainedit {

// Colours in the old library's notation (blue, green, red from the high byte down).
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kRed = 0x0000FF;
inline constexpr uint32_t kBlue = 0xFF0000;
inline constexpr uint32_t kGreen = 0x008000;

enum class Surface { Scale, Plot };
enum class PenStyle { Solid, Dash, Dot };

struct GraphOp {
    enum Kind { Line, Text } kind = Line;
    Surface surface = Surface::Scale;
    uint32_t colour = kBlack;
    int penWidth = 1;
    PenStyle style = PenStyle::Solid;
    int fontSize = 0;  // 0: the panel's font
    QPoint from, to;   // a text's top-left corner is `from`
    QString text;
};

// Where the plot box lies in its panel (the scale box fills the panel).
struct PlotBox {
    int left = 0, top = 0, w = 0, h = 0;
};

struct Graph {
    QList<GraphOp> ops;
    bool degenerateRange = false;  // current: max equal to min, drawn with a span of 100
    bool lifetimeTooShort = false; // CLO: 4 h or less, drawn as 5 h
};

// Ties to even, as the scales round.
int roundEven(double x);

int currentTickStep(int64_t span);
Graph currentScale(int min, int max, const PlotBox& b);
// y of the nominal-current line in the plot box, limited to 0..h.
int nominalCurrentY(int min, int max, int current, int h, bool* degenerate = nullptr);
// The current that a mouse y in the plot box stands for, limited to min..max.
int currentAtY(int min, int max, int y, int h, bool* degenerate = nullptr);

struct CloInput {
    int lifetime = 0;                 // hours
    std::array<double, 6> level{};    // 1..5
    std::array<bool, 6> levelIsZeroText{};  // the edit reads exactly "0": point left out
    std::array<int, 6> hours{};       // 1..5, the hour labels
    int language = 0;                 // of the captions: 0 English, 1 German
};
double maxCloLevel(const std::array<double, 6>& level);
Graph cloGraph(const CloInput& in, const PlotBox& b);

struct NtcInput {
    int t1 = 0, t2 = 0, t3 = 0;  // start, stop, cut-off temperature
    int l1 = 0, l2 = 0;          // start and stop level
    int language = 0;            // of the captions: 0 English, 1 German
};
Graph ntcGraph(const NtcInput& in, const PlotBox& b);

}  // namespace mainedit
