/*
 * Runs the Midnight panel, where a dimming schedule of up to six points, each with a time, a level
 * and a speed, is loaded, edited, checked and drawn. A click on a schedule row checks the points,
 * then takes the complete ones in order through Dimming, which stores their computed values in
 * member arrays, and ChartRanges, which draws from those arrays. The mouse handlers of the two
 * bars work the other way, turning a height into the level text or speed code of the selected row.
 * Radio items run from 0 to 5 while points and their array slots run from 1 to 6, so the code
 * keeps converting by one. StatusChecker decides which row can be edited, and midnightScheduleCase
 * tells the chart how far the schedule reaches.
 */
#include "app/gui/TForm1.h"

#include "app/constants.h"
#include "app/gui/widgethelpers.h"
#include "editors/dali_values.h"
#include "editors/dstcalculator.h"
#include "editors/midnight_chart.h"
#include "editors/fieldmessages.h"
#include "editors/gui/MidnightEditorPanel.h"
#include "editors/gui/midnight_paintbox.h"
#include "editors/midnight_schedule.h"
#include "platform/conversions.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"
#include "settingsfile/midnighttext.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

const QString kInfoCaption = QStringLiteral("Info");

// A refused place typed with the other decimal separator is told which one to type.
QString placeMessage(midnight::PlaceCheck pc, const QString& latitude, const QString& longitude)
{
    // The separator hint is tried for refused places alone. An empty hint falls through to the
    // general text for the check result, as does a place that only earns a warning.
    if (midnight::placeRefused(pc)) {
        const QString sep = fieldmsg::placeSeparatorMessage(latitude, longitude, defaultDecimalSeparator(), languageIndex);
        if (!sep.isEmpty())
            return sep;
    }
    return midnight::placeCheckMessage(pc, languageIndex);
}
const QString kRangeMessage = QStringLiteral("max current - min current can't be <= 0; ActualNominalCurrentLineDraw");
// The current graph's paint box, whose place sets the heights of the speed values.
constexpr int kGraphPaintBoxTop = 32;
constexpr int kGraphPaintBoxHeight = 553;
// A TColor keeps blue in its high byte and red in its low one, so 0xAAAAFF is red 255, green 170,
// blue 170, the reverse of the usual RGB reading.
const QColor kMissingFieldColour(255, 170, 170);  // TColor 0xAAAAFF

// Sets two palette roles because the same helper serves line edits, whose background is Base, and
// labels, whose background role is Window.
void colourField(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
}

// Blocking signals keeps a handler that corrects its own edit from being called again by the
// correction. The early return matters too: setText moves the caret to the end and clears the undo
// history, even for equal text.
void setTextQuietly(QLineEdit* e, const QString& text)
{
    if (e->text() == text)
        return;
    const QSignalBlocker b(e);
    e->setText(text);
}

// Slot 0 stays empty so that an index is also a point number. A null edit counts as an empty time.
std::array<QString, 7> timeTexts(const std::array<QLineEdit*, 7>& edits)
{
    std::array<QString, 7> t;
    for (size_t i = 1; i <= 6; ++i)
        t[i] = edits[i] ? edits[i]->text() : QString();
    return t;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Controls of the Midnight panel.

void TForm1::buildMidnightControls()
{
    auto panel = std::make_unique<MidnightEditorPanel>(*this, MidnightPanel);
    // The plain pointer has to be taken before the move, which leaves the local unique_ptr null.
    midnightPanel = panel.get();
    midnightPanelOwner = std::move(panel);
    // Opens the first row. StatusChecker reaches the edits through midnightPanel, so that pointer
    // must be set by now.
    StatusChecker(0);
}

// Loading a settings file computes its points and opens the selected row. A point that does not
// convert is reported and the load goes on with the next one.
void TForm1::computeLoadedMidnightPoint(int point)
{
    // A loaded schedule out of time order ends before its first wrong point, whose row opens.
    if (point >= 2 && point <= 6 && midnight::firstOrderFault(timeTexts(midnightPanel->timeEdit), point) != 0) {
        // For point 4, the time is emptied, midnightScheduleCase becomes 3 so that the chart
        // covers the points before it, and item 3, the row of point 4, is selected. Point 1 has no
        // earlier time to clash with and skips this check.
        showMessage(tr2(timeMidnightErrorT), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
        setTextQuietly(midnightPanel->timeEdit[static_cast<size_t>(point)], QString());
        midnightScheduleCase = point - 1;
        midnightPanel->scheduleRadioGroup->setItemIndex(point - 1);
        return;
    }
    // Dimming comes first because ChartRanges draws the arrays it writes. If it throws, both
    // redraws are skipped for this point.
    guarded([&] {
        Dimming(point);
        ChartRanges();
        RepaintGraphs();
    });
}

// With no row selected the index is negative, matches no point, and leaves all six rows disabled.
void TForm1::openLoadedMidnightRow() { StatusChecker(midnightPanel->scheduleRadioGroup->itemIndex()); }

// Save stores no place out of range and no schedule out of time order.
bool TForm1::midnightReadyToStore()
{
    // The place is checked even when the schedule itself is switched off further down. Only a
    // refused place blocks storing; a result that merely warns passes here without a message.
    if (state().choices().dstChecked) {
        const midnight::PlaceCheck pc =
            midnight::checkPlace(midnightPanel->latitudeEdit->text(), midnightPanel->longitudeEdit->text(), DSTCalculator::today().year());
        if (midnight::placeRefused(pc)) {
            showMessage(placeMessage(pc, midnightPanel->latitudeEdit->text(), midnightPanel->longitudeEdit->text()), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
            return false;
        }
    }
    // activeSetting counts from 1. The clamp keeps the index within 0 to 2, so a setting of 0
    // reads slot 0 and one of 7 reads slot 2.
    if (settingsVariablesField[std::clamp(activeSetting - 1, 0, 2)].midnightAdjustEnable == 0)
        return true;
    // The result is the number of the first point out of order, or 0 when there is none, so k - 1
    // below is its radio item.
    if (const int k = midnight::firstOrderFault(timeTexts(midnightPanel->timeEdit), midnightScheduleCase)) {
        showMessage(tr2(timeMidnightErrorT), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
        midnightPanel->scheduleRadioGroup->setItemIndex(k - 1);
        StatusChecker(k - 1);
        return false;
    }
    // What a time edit shows is what is stored: a time typed without a schedule click is computed now.
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        // timeEditChange raises this flag, and Dimming lowers it once the point is computed.
        // Points without it already match their arrays and need no new pass.
        if (!midnightTimeTyped[i])
            continue;
        Dimming(k);
        // Dimming reports no result, so the flag is its answer: still set means computePoint did
        // not accept the fields. Earlier points computed in this loop keep their new values even
        // though storing is called off.
        if (midnightTimeTyped[i]) {
            // Not a time yet: its row opens, and nothing is stored.
            showMessage(tr2(timeMidnightErrorT), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
            midnightPanel->scheduleRadioGroup->setItemIndex(k - 1);
            StatusChecker(k - 1);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Opener.

void TForm1::DaliEditEnter()
{
    // A false result leaves before anything is drawn, and endGroupOpen is then not called.
    if (!beginGroupOpen(DALIEdit, {MidnightPanel}))
        return;
    // The Midnight panel stands alone: with the current graph's panel left open, the next redraw
    // would re-enter the current group instead of this one.
    GraphPanel->setVisible(false);
    for (MidnightPaintBox* b : {midnightPanel->GraphRangeLevelPaintBox, midnightPanel->GraphRangeSpeedPaintBox, midnightPanel->chartPaintBox, midnightPanel->midnightPaintBox})
        b->erase();
    ChartRanges();
    LevelGraphRangesDraw();
    // This also fills the top speed caption, which ActualNominalSpeedLineDraw reads below to scale
    // its line, so the axis has to be drawn before the line.
    SpeedGraphRangesDraw();
    if (languageIndex == 1)
        for (QLabel* l : {midnightPanel->Label70, midnightPanel->timeLabel, midnightPanel->outputLabel}) {
            QFont f = l->font();
            f.setPointSize(11);
            l->setFont(f);
        }
    const int i = midnightPanel->scheduleRadioGroup->itemIndex();
    if (i >= 0 && i <= 5) {
        const auto k = static_cast<size_t>(i + 1);
        // An empty level becomes 0 because StrToInt below needs a number to convert.
        if (midnightPanel->levelEdit[k]->text().isEmpty())
            setTextQuietly(midnightPanel->levelEdit[k], QStringLiteral("0"));
        if (midnightPanel->speedLabel[k]->text() == QLatin1String("-"))
            midnightPanel->speedLabel[k]->setText(QStringLiteral("0"));
        ActualNominalLevelLineDraw(StrToInt(midnightPanel->levelEdit[k]->text()));
        // midnightLastSpeed is one value for the whole panel, set by the latest UpdateSpeed, and
        // not a value kept for each row.
        ActualNominalSpeedLineDraw(midnightLastSpeed);
    }
    endGroupOpen();
}

// ---------------------------------------------------------------------------------------------
// Schedule editor.

void TForm1::levelEditChange(QLineEdit* sender)
{
    // Empty text is left alone so that the user can clear the field and type a new level.
    if (!sender || sender->text().isEmpty())
        return;
    setTextQuietly(sender, midnight::cappedLevelText(sender->text()));
    RepaintGraphs();
    OK->setVisible(true);
}

void TForm1::timeEditChange(QLineEdit* sender, bool backspaceHeld)
{
    if (!sender)
        return;
    const midnight::TimeEditResult r = midnight::reformatTimeText(sender->text(), sender->cursorPosition(), backspaceHeld);
    setTextQuietly(sender, r.text);
    // The caret must be set after the text, since setText puts it at the end.
    sender->setCursorPosition(r.caret);
    // The edit is matched by pointer to find its point. The flag makes midnightReadyToStore
    // compute this time if no schedule click does so first.
    for (size_t i = 1; i <= 6; ++i)
        if (midnightPanel->timeEdit[i] == sender)
            midnightTimeTyped[i] = true;
    OK->setVisible(true);
}

// Checks first and computes last: completeness, then time order, then the place. A failed check
// returns before the computing pass, so the point arrays stay as they were.
void TForm1::scheduleRadioGroupClick()
{
    RepaintGraphs();
    const int n = midnightPanel->scheduleRadioGroup->itemIndex();
    if (n < 0 || n > 5) {
        StatusChecker(-1);
        return;
    }
    auto incomplete = [this](int k) {
        const auto i = static_cast<size_t>(k);
        return midnight::pointIncomplete(midnightPanel->timeEdit[i]->text(), midnightPanel->levelEdit[i]->text(), midnightPanel->speedLabel[i]->text());
    };
    // The failing point's row is the one opened.
    auto openRow = [this](int k) {
        midnightPanel->scheduleRadioGroup->setItemIndex(k - 1);
        StatusChecker(k - 1);
    };
    // For a loaded schedule the clicked point must be complete too; otherwise only the points
    // before it, so that an empty row can be opened for filling in. A click on item 3 checks
    // points 1 to 4 in the first case and 1 to 3 in the second.
    const int last = midnightScheduleLoaded == 1 ? n + 1 : n;
    for (int k = 1; k <= last; ++k)
        if (incomplete(k)) {
            const auto i = static_cast<size_t>(k);
            // Only the first incomplete point is reported, and the return below keeps later ones
            // from adding more messages.
            CheckFields(midnightPanel->timeEdit[i], midnightPanel->levelEdit[i], midnightPanel->speedLabel[i]);
            openRow(k);
            return;
        }
    // The order of every point that has a time, on both paths.
    if (const int k = midnight::firstOrderFault(timeTexts(midnightPanel->timeEdit), n + 1)) {
        showMessage(tr2(timeMidnightErrorT), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
        setTextQuietly(midnightPanel->timeEdit[static_cast<size_t>(k)], QString());
        openRow(k);
        return;
    }
    if (state().choices().dstChecked) {
        const midnight::PlaceCheck pc =
            midnight::checkPlace(midnightPanel->latitudeEdit->text(), midnightPanel->longitudeEdit->text(), DSTCalculator::today().year());
        // Any result but Ok is shown, yet only a refused place stops the click. The others are
        // warnings, after which the points are still computed.
        if (pc != midnight::PlaceCheck::Ok)
            showMessage(placeMessage(pc, midnightPanel->latitudeEdit->text(), midnightPanel->longitudeEdit->text()), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
        if (midnight::placeRefused(pc)) {
            // Refused: the radio goes back to the row that stays open.
            midnightPanel->scheduleRadioGroup->setItemIndex(midnightOpenRow);
            return;
        }
    }

    // The computing pass: complete points in order, up to the first that is not.
    for (int k = 1; k <= n + 1; ++k) {
        const auto i = static_cast<size_t>(k);
        if (midnight::pointStopsPass(midnightPanel->timeEdit[i]->text(), midnightPanel->levelEdit[i]->text(), midnightPanel->speedLabel[i]->text()))
            break;
        // Takes off the colour CheckFields may have put on this point when it was incomplete.
        Style(k);
        Dimming(k);
        // Has to be set before ChartRanges, which passes it on as the number of points to draw.
        // The chart thus grows by one point on each turn.
        midnightScheduleCase = k;
        ChartRanges();
        RepaintGraphs();
    }
    StatusChecker(n);
}

void TForm1::DSTCheckBoxClick()
{
    // The choice is stored first because the next line reads it back from the state, not from the
    // box.
    setChoice(midnightPanel->DSTCheckBox, midnightPanel->DSTCheckBox->isChecked());
    const bool on = state().choices().dstChecked;
    for (QWidget* w : std::initializer_list<QWidget*>{midnightPanel->timeZoneComboBox, midnightPanel->latitudeLabel, midnightPanel->longitudeLabel, midnightPanel->latitudeEdit,
                                                      midnightPanel->longitudeEdit})
        w->setEnabled(on);
    OK->setVisible(true);
}

void TForm1::timeZoneComboBoxChange()
{
    // Fills both offset members, from which the two texts below are made, so it must run before
    // them.
    DSTCalculator::GetTimeZoneOffset(midnightPanel->timeZoneComboBox->currentIndex(), timeZoneOffsetHours, timeZoneOffsetFraction);
    midnightTimeZoneHours = IntToStr(timeZoneOffsetHours);
    midnightTimeZoneMinutes = FloatToStr(timeZoneOffsetFraction);
}

// Works on a copy of the point arrays: computePoint fills in the given point from the row's texts
// and the place, and the copy is then written back.
void TForm1::Dimming(int point)
{
    if (point < 1 || point > 6)
        return;
    const auto i = static_cast<size_t>(point);
    midnight::PointData d;
    d.hours = midnightPointHours;
    d.minutes = midnightPointMinutes;
    d.level = midnightPointLevel;
    // The ramp goes in but is not written back below, as it belongs to UpdateSpeed, which derives
    // it from the speed code.
    d.rampHours = midnightRampHours;
    // What was computed before a conversion failure stays, as the failure is reported.
    struct Back {
        TForm1* w;
        midnight::PointData& d;
        // A destructor does the writing back so that it happens on a normal return, on the early
        // return and when a conversion throws.
        ~Back()
        {
            w->midnightPointHours = d.hours;
            w->midnightPointMinutes = d.minutes;
            w->midnightPointLevel = d.level;
        }
    } back{this, d};
    if (!midnight::computePoint(*this, d, point, midnightPanel->timeEdit[i]->text(), midnightPanel->levelEdit[i]->text(), state().choices().dstChecked,
                                midnightPanel->latitudeEdit->text(), midnightPanel->longitudeEdit->text()))
        return;
    // Reached only when the point was computed. After a throw or a refusal the flags stay up, and
    // midnightReadyToStore relies on that to notice a time that is not ready.
    midnightTimeUnset[i] = false;
    midnightTimeTyped[i] = false;
    midnightDstUnset = {};
}

void TForm1::StatusChecker(int index)
{
    // Remembered so that scheduleRadioGroupClick can put the radio back on this row when it
    // refuses a place.
    midnightOpenRow = index;
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        // At most one row matches. An index outside 0 to 5, such as -1, disables all of them.
        const bool on = index == k - 1;
        midnightPanel->levelEdit[i]->setEnabled(on);
        midnightPanel->timeEdit[i]->setEnabled(on);
        midnightPanel->speedLabel[i]->setEnabled(on);
    }
}

// Shows one message, then colours each field that is missing. The colour stays until Style is run
// for the point; a null field is skipped.
void TForm1::CheckFields(QLineEdit* time, QLineEdit* level, QLabel* speed)
{
    showMessage(tr2(fieldCheckMidnightErrorT), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
    if (time && !midnight::completeTime(time->text()))
        colourField(time, kMissingFieldColour);
    if (level && level->text().isEmpty())
        colourField(level, kMissingFieldColour);
    if (speed && speed->text() == midnight::noSpeedCaption())
        colourField(speed, kMissingFieldColour);
}

void TForm1::Style(int point)
{
    if (point < 1 || point > 6)
        return;
    const auto i = static_cast<size_t>(point);
    // The normal colour comes from the form, because the field's own palette may hold the
    // missing-field colour at this moment.
    const QColor window = palette().color(QPalette::Base);
    for (QWidget* w : std::initializer_list<QWidget*>{midnightPanel->timeEdit[i], midnightPanel->levelEdit[i], midnightPanel->speedLabel[i]})
        colourField(w, window);
}

// ---------------------------------------------------------------------------------------------
// Chart and level graph.

void TForm1::ChartRanges()
{
    midnight::PointData d;
    d.hours = midnightPointHours;
    d.minutes = midnightPointMinutes;
    d.level = midnightPointLevel;
    d.rampHours = midnightRampHours;
    // The geometry is relative to the parent, so it gives the chart both the size of the plot and
    // its position.
    const QRect plot = midnightPanel->midnightPaintBox->geometry();
    const midnight::ChartDrawing c =
        midnight::chartDrawing(plot.width(), plot.height(), plot.left(), plot.top(), midnightScheduleCase, d);
    // Each chart replaces the one before; the opener erases the boxes anyway.
    midnightPanel->chartPaintBox->erase();
    midnightPanel->midnightPaintBox->erase();
    midnightPanel->chartPaintBox->draw(c.frame);
    midnightPanel->midnightPaintBox->draw(c.plot);
    const int n = midnightScheduleCase;
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        // An image the drawing did not touch keeps the visibility it had.
        if (c.imageTouched[i])
            midnightPanel->chartImage[i]->setVisible(c.imageVisible[i]);
        // Only images of points inside the schedule are placed. With n = 3, images 1 to 3 move and
        // 4 to 6 stay where they are.
        if (k <= n && n <= 6)
            midnightPanel->chartImage[i]->setGeometry(c.imageRect[i]);
    }
}

void TForm1::LevelGraphRangesDraw()
{
    midnightPanel->GraphRangeLevelPaintBox->erase();
    midnightPanel->GraphRangeLevelPaintBox->draw(
        midnight::levelAxisDrawing(midnightPanel->DALIGraphPaintBox->geometry(), midnightPanel->minLevelLabel->text(), midnightPanel->maxLevelLabel->text(),
                                    languageIndex));
}

void TForm1::ActualNominalLevelLineDraw(int level)
{
    // A caption that is not a number counts as 0. If neither can be read, the two are equal and
    // the range message appears; the line is drawn after it all the same.
    const int max = StrToIntDef(midnightPanel->maxLevelLabel->text(), 0);
    const int min = StrToIntDef(midnightPanel->minLevelLabel->text(), 0);
    if (max == min)
        showMessage(kRangeMessage, kInfoCaption, MsgButtons::Ok, MsgIcon::None);
    const int h = midnightPanel->DALIGraphPaintBox->height();
    const int y = midnight::levelLineY(level, h, min, max, StrToIntDef(defaultDcLevelMax, 100));
    midnight::DrawOp op;
    op.a = QPoint(0, y);
    op.b = QPoint(midnightPanel->DALIGraphPaintBox->width(), y);
    op.color = midnight::kRed;
    op.width = 2;
    midnightPanel->DALIGraphPaintBox->erase();
    midnightPanel->DALIGraphPaintBox->draw({op});
}

void TForm1::GraphPaintLevelBoxMouseDown(Qt::MouseButtons buttons, int, int y)
{
    if (buttons.testFlag(Qt::LeftButton))
        UpdateGraphLevel(midnightPanel->DALIGraphPaintBox->width(), y, StrToInt(midnightPanel->minLevelLabel->text()), StrToInt(midnightPanel->maxLevelLabel->text()));
    OK->setVisible(true);
}

void TForm1::GraphPaintLevelBoxMouseMove(Qt::MouseButtons buttons, int, int y)
{
    // Unlike the press, a drag reads a caption that is not a number as 0 instead of throwing, so
    // one bad caption does not raise an error on every move.
    if (buttons.testFlag(Qt::LeftButton))
        UpdateGraphLevel(midnightPanel->DALIGraphPaintBox->width(), y, StrToIntDef(midnightPanel->minLevelLabel->text(), 0),
                         StrToIntDef(midnightPanel->maxLevelLabel->text(), 0));
    OK->setVisible(true);
}

// The line is drawn at the raw mouse height, and the level is worked out from that height and the
// range. With no row selected the line still moves, but no level is written.
void TForm1::UpdateGraphLevel(int x, int y, int min, int max)
{
    midnight::DrawOp op;
    op.a = QPoint(0, y);
    op.b = QPoint(x, y);
    op.color = midnight::kRed;
    op.width = 2;
    midnightPanel->DALIGraphPaintBox->erase();
    midnightPanel->DALIGraphPaintBox->draw({op});
    const int level = midnight::levelFromMouse(y, midnightPanel->DALIGraphPaintBox->height(), min, max);
    const int i = midnightPanel->scheduleRadioGroup->itemIndex();
    if (i >= 0 && i <= 5)
        UpdateLevelEditAndDaliStep(midnightPanel->levelEdit[static_cast<size_t>(i + 1)], level);
}

void TForm1::UpdateLevelEditAndDaliStep(QLineEdit* edit, int level)
{
    if (!edit)
        return;
    setTextQuietly(edit, IntToStr(level));
    // Called by hand because the quiet write above sends no signal. It caps the level, repaints
    // the graphs and shows OK.
    levelEditChange(edit);
}

// ---------------------------------------------------------------------------------------------
// Dimming speed.

void TForm1::resolutionRadioGroupClick()
{
    // No resolution belongs to an item such as -1, and the current one is then kept.
    const midnight::Resolution* r = midnight::resolutionByItem(midnightPanel->resolutionRadioGroup->itemIndex());
    if (!r)
        return;
    resolution = r->code;
    resolutionSeconds = r->clickSeconds;
    RepaintGraphs();
    OK->setVisible(true);
}

void TForm1::GraphSpeedBoxMouseDown(Qt::MouseButtons buttons, int, int y)
{
    if (buttons.testFlag(Qt::LeftButton))
        UpdateGraphSpeed(midnightPanel->SpeedGraphPaintBox->width(), y, StrToInt(midnightPanel->minSpeedLabel->text()),
                         StrToFloatDef(midnightPanel->maxSpeedLabel->text(), 0));
    OK->setVisible(true);
}

void TForm1::GraphSpeedBoxMouseMove(Qt::MouseButtons buttons, int, int y)
{
    if (buttons.testFlag(Qt::LeftButton))
        UpdateGraphSpeed(midnightPanel->SpeedGraphPaintBox->width(), y, StrToIntDef(midnightPanel->minSpeedLabel->text(), 0),
                         StrToFloatDef(midnightPanel->maxSpeedLabel->text(), 0));
    OK->setVisible(true);
}

void TForm1::UpdateGraphSpeed(int x, int y, double min, double max)
{
    midnight::DrawOp op;
    op.a = QPoint(0, y);
    op.b = QPoint(x, y);
    op.color = midnight::kRed;
    op.width = 2;
    // ActualNominalSpeedLineDraw takes its style from the last line on the bar, so a redraw after
    // a drag stays dotted.
    op.style = midnight::PenStyle::Dot;
    midnightPanel->SpeedGraphPaintBox->erase();
    midnightPanel->SpeedGraphPaintBox->draw({op});
    const int h = midnightPanel->SpeedGraphPaintBox->height();
    const double value = midnight::speedFromMouse(y, h, min, max);
    // Must be set before UpdateSpeed, which builds the speed code from these steps and not from
    // the value passed to it.
    midnightSpeedSteps = midnight::speedStepsFromMouse(y, h);
    UpdateSpeed(midnightPanel->scheduleRadioGroup->itemIndex(), value);
}

// The code comes from midnightSpeedSteps and the current resolution, and the ramp and label are
// derived back from that code. The value argument is only remembered for redrawing the line.
void TForm1::UpdateSpeed(int index, double value)
{
    if (index < 0 || index > 5)
        return;
    const auto k = static_cast<size_t>(index + 1);
    // Label and ramp show what the byte programs.
    midnightSpeedCode[k] = midnight::speedCode(midnightSpeedSteps, resolution);
    midnightSpeedUnset[k] = false;
    midnightRampHours[k] = midnight::rampHoursOfCode(midnightSpeedCode[k]);
    midnightPanel->speedLabel[k]->setText(midnight::speedLabelText(midnightSpeedCode[k]));
    midnightLastSpeed = value;
}

void TForm1::SpeedGraphRangesDraw()
{
    // An unknown resolution code leaves the captions and the axis as they are.
    const midnight::Resolution* r = midnight::resolutionByCode(resolution);
    if (!r)
        return;
    midnightPanel->maxSpeedLabel->setText(QString::fromLatin1(r->top));
    midnightPanel->unitSpeedLabel->setText(QString::fromLatin1(r->unit));
    midnightPanel->unitSpeedLabel->move(r->unitLeft, midnightPanel->unitSpeedLabel->y());
    // For this code each axis drawing sets the seconds again, over whatever
    // resolutionRadioGroupClick took from the table.
    if (r->code == 0x40)
        resolutionSeconds = 0.001f;
    const midnight::SpeedAxis a = midnight::speedAxisDrawing(resolution, midnightPanel->SpeedGraphPaintBox->geometry(), kGraphPaintBoxTop,
                                                            kGraphPaintBoxHeight, midnightPanel->minSpeedLabel->text(), languageIndex);
    midnightPanel->GraphRangeSpeedPaintBox->erase();
    midnightPanel->GraphRangeSpeedPaintBox->draw(a.drawing);
}

void TForm1::ActualNominalSpeedLineDraw(double value)
{
    const double max = StrToFloatDef(midnightPanel->maxSpeedLabel->text(), 0);
    const double min = StrToFloatDef(midnightPanel->minSpeedLabel->text(), 0);
    // Captions that cannot be read count as 0, so two unreadable ones also bring up the message.
    // As in the level line, drawing goes on afterwards.
    if (static_cast<float>(max - min) == 0.0f)
        showMessage(kRangeMessage, kInfoCaption, MsgButtons::Ok, MsgIcon::None);
    const int h = midnightPanel->SpeedGraphPaintBox->height();
    const int y = midnight::speedLineY(value, h, min, max, StrToFloatDef(defaultDcLevelMax, 100));
    // The pen keeps the style of the last line drawn on the bar.
    midnight::PenStyle style = midnight::PenStyle::Solid;
    // The old style has to be read before the erase below removes the line that carries it. An
    // empty bar gets a solid line.
    if (!midnightPanel->SpeedGraphPaintBox->drawing().isEmpty())
        style = midnightPanel->SpeedGraphPaintBox->drawing().last().style;
    midnight::DrawOp op;
    op.a = QPoint(0, y);
    op.b = QPoint(midnightPanel->SpeedGraphPaintBox->width(), y);
    op.color = midnight::kRed;
    op.width = 2;
    op.style = style;
    midnightPanel->SpeedGraphPaintBox->erase();
    midnightPanel->SpeedGraphPaintBox->draw({op});
}
