/*
 * Decodes the tag held in the global reception buffers, displays it and, on request, copies it
 * into the active profile. ShowData() does the decoding and takes a snapshot: identity, sequence
 * number, area addresses and sizes, and both data images. The parameter list and the profile copy
 * take their data from that snapshot, so ShowData() has to run before them; showing the window and
 * the Refresh button both do this. In identify mode ShowData() hands the identity to the host for
 * driver selection and leaves the snapshot alone.
 */
#include "TFormTagInfo.h"

#include "app/workingstate.h"
#include "app/constants.h"
#include "app/profile.h"
#include "driverselect/gui/TForm10.h"
#include "platform/conversions.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"
#include "stick/gui/TForm9.h"
#include "stick/programmer.h"

#include <QGridLayout>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

TFormTagInfo* FormTagInfo = nullptr;

namespace {
// The Qt parent deletes the widget, so callers keep a plain pointer. Read-only text can still be
// selected and copied by the user.
QLineEdit* readOnlyEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}
QListWidget* list(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}
}  // namespace

// Builds three columns: identity, adjusted parameters and raw data. No tag is read here; the
// fields stay empty until showEvent() calls ShowData(). Widgets and layouts all end up under a Qt
// parent, which deletes them with the window.
TFormTagInfo::TFormTagInfo(WorkingState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("FormTagInfo"));
    setWindowTitle(QStringLiteral("Tag Info"));
    auto* top = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    lblTItagIdent = new QLabel(QStringLiteral("Tag Ident Info"), this);
    QFont big = lblTItagIdent->font();
    big.setBold(true);
    big.setPixelSize(16);
    lblTItagIdent->setFont(big);
    left->addWidget(lblTItagIdent);
    auto* grid = new QGridLayout;
    txtGTIN = readOnlyEdit(this, "txtGTIN");
    txtSerial = readOnlyEdit(this, "txtSerial");
    // Sixteen hex digits stay whole also when the developer panel shares the width.
    txtSerial->setMinimumWidth(txtSerial->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000000")) + 12);
    txtFW = readOnlyEdit(this, "txtFW");
    txtHW = readOnlyEdit(this, "txtHW");
    grid->addWidget(new QLabel(QStringLiteral("GTIN"), this), 0, 0);
    grid->addWidget(txtGTIN, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Serial:"), this), 1, 0);
    grid->addWidget(txtSerial, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("FW"), this), 2, 0);
    grid->addWidget(txtFW, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("HW"), this), 3, 0);
    grid->addWidget(txtHW, 3, 1);
    left->addLayout(grid);
    left->addWidget(new QLabel(QStringLiteral("Raw Tag Ident Info"), this));
    lstTagIdent = list(this, "lstTagIdent");
    left->addWidget(lstTagIdent);
    CopyTagIdentButton = new QPushButton(QStringLiteral("Copy TagIdentInfo to active setting"), this);
    CopyTagIdentButton->setObjectName(QStringLiteral("CopyTagIdentButton"));
    // Starts hidden but is connected below like the other buttons, so showing it is all it takes
    // to make it usable.
    CopyTagIdentButton->hide();
    left->addWidget(CopyTagIdentButton);
    CopyDataToProfileButton = new QPushButton(QStringLiteral("Copy data to active profile"), this);
    CopyDataToProfileButton->setObjectName(QStringLiteral("CopyDataToProfileButton"));
    left->addWidget(CopyDataToProfileButton);
    btnRefresh = new QPushButton(QStringLiteral("Refresh"), this);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    left->addWidget(btnRefresh);
    top->addLayout(left);

    panTIAdjPara = new QWidget(this);
    panTIAdjPara->setObjectName(QStringLiteral("panTIAdjPara"));
    auto* adj = new QVBoxLayout(panTIAdjPara);
    auto* lblAdjPara = new QLabel(QStringLiteral("Adjusted parameters"), panTIAdjPara);
    lblAdjPara->setFont(big);
    adj->addWidget(lblAdjPara);
    UserFriendlyDataMemo = new QPlainTextEdit(panTIAdjPara);
    UserFriendlyDataMemo->setObjectName(QStringLiteral("UserFriendlyDataMemo"));
    UserFriendlyDataMemo->setReadOnly(true);
    adj->addWidget(UserFriendlyDataMemo);
    top->addWidget(panTIAdjPara);

    ReadDriverHexDataPanel = new QWidget(this);
    ReadDriverHexDataPanel->setObjectName(QStringLiteral("ReadDriverHexDataPanel"));
    auto* hex = new QGridLayout(ReadDriverHexDataPanel);
    hex->addWidget(new QLabel(QStringLiteral("Tag RW Data"), ReadDriverHexDataPanel), 0, 0);
    hex->addWidget(new QLabel(QStringLiteral("TAG R Data"), ReadDriverHexDataPanel), 0, 1);
    txtRWsize = readOnlyEdit(ReadDriverHexDataPanel, "txtRWsize");
    txtRsize = readOnlyEdit(ReadDriverHexDataPanel, "txtRsize");
    auto* rwSizeRow = new QHBoxLayout;
    rwSizeRow->addWidget(new QLabel(QStringLiteral("RW size"), ReadDriverHexDataPanel));
    rwSizeRow->addWidget(txtRWsize);
    auto* rSizeRow = new QHBoxLayout;
    rSizeRow->addWidget(new QLabel(QStringLiteral("R size"), ReadDriverHexDataPanel));
    rSizeRow->addWidget(txtRsize);
    hex->addLayout(rwSizeRow, 1, 0);
    hex->addLayout(rSizeRow, 1, 1);
    lstTagRW = list(ReadDriverHexDataPanel, "lstTagRW");
    lstTagR = list(ReadDriverHexDataPanel, "lstTagR");
    hex->addWidget(lstTagRW, 2, 0);
    hex->addWidget(lstTagR, 2, 1);
    top->addWidget(ReadDriverHexDataPanel);
    // ShowData() fills the lists and sizes in this panel even while it is hidden, so it can be
    // made visible later without a refresh.
    ReadDriverHexDataPanel->setVisible(false);

    // An exception must not leave a slot and travel through Qt's event loop, so each handler runs
    // inside guarded().
    connect(btnRefresh, &QPushButton::clicked, this, [this] { guarded([&] { ShowData(); }); });
    connect(CopyDataToProfileButton, &QPushButton::clicked, this, [this] { guarded([&] { CopyReadDataToProfile(); }); });
    connect(CopyTagIdentButton, &QPushButton::clicked, this, [this] { guarded([&] { CopyTagIdentButtonClick(); }); });
}

void TFormTagInfo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Returning here keeps the size the user chose and does not swap the snapshot for a
    // newer tag.
    if (e->spontaneous())
        return;
    // Without Form9 the sizes are used unscaled, giving 760 by 375.
    const auto scale = [](int v) { return Form9 ? Form9->ScaleDimension(v) : v; };
    resize(scale(760), scale(375));
    guarded([&] { ShowData(); });
}

void TFormTagInfo::ShowData()
{
    // addItems() appends, so without clearing the lists the rows of the previous tag would stay
    // above the new ones.
    txtGTIN->clear();
    txtSerial->clear();
    txtFW->clear();
    txtHW->clear();
    lstTagIdent->clear();
    lstTagRW->clear();
    lstTagR->clear();
    const TagIdentView v = identView(tagident);
    lstTagIdent->addItems(v.rawRows);
    txtGTIN->setText(v.gtin);
    txtFW->setText(v.fw);
    txtHW->setText(v.hw);
    txtSerial->setText(v.serial);
    // Leaves after the identity fields are filled. Snapshot, sizes and images still belong to the
    // last run outside this mode, so the visible identity and shown_ can then differ.
    if (state_.shared().identifyMode) {
        if (WorkingStateHost* host = state_.host())
            host->selectDriverByIdentity(v.gtin, v.fw, v.hw);
        return;
    }
    shown_ = v;
    // Marks which reception the snapshot came from; CopyReadDataToProfile() passes it to
    // tagCopyRefusal() together with the current reception.
    shownSequence_ = receivedTag.sequence;
    rwAdr = v.rwAdr;
    rwSize = v.rwSize;
    roAdr = v.roAdr;
    roSize = v.roSize;
    // Pads to four hex digits and keeps the prefix in lower case. A size of 60 becomes 0x003c,
    // then 0X003C through toUpper(), and finally 0x003C.
    txtRWsize->setText(QStringLiteral("0x%1").arg(rwSize, 4, 16, QLatin1Char('0')).toUpper().replace(QStringLiteral("0X"), QStringLiteral("0x")));
    txtRsize->setText(QStringLiteral("0x%1").arg(roSize, 4, 16, QLatin1Char('0')).toUpper().replace(QStringLiteral("0X"), QStringLiteral("0x")));
    // Only what the reception buffers and the copies hold.
    lstTagRW->addItems(areaRows(rwAdr, rwSize, tagrwdata, static_cast<int>(rwImageCopy.size())));
    lstTagR->addItems(areaRows(roAdr, roSize, tagrdata, static_cast<int>(roImageCopy.size())));
    // Zeroed first, so that a short tag does not leave bytes of a longer one behind its own data.
    rwImageCopy.fill(0);
    roImageCopy.fill(0);
    // Copies two bytes more than the size, capped at the 512 bytes of the copy: size 60 copies 62
    // bytes, size 600 copies 512. The next line does the same with a cap of 256.
    std::copy_n(tagrwdata, std::min<size_t>(static_cast<size_t>(rwSize) + 2, rwImageCopy.size()), rwImageCopy.begin());
    std::copy_n(tagrdata, std::min<size_t>(static_cast<size_t>(roSize) + 2, roImageCopy.size()), roImageCopy.begin());
    // Has to come last, because it reads shown_ and the image copies set above.
    ShowUserFriendlyData();
    btnRefresh->setFocus();
}

void TFormTagInfo::ShowUserFriendlyData()
{
    // Cleared before the identity check, so a tag that does not match leaves this box empty and
    // not showing old parameters. Only this list is held back; the identity and raw rows stay
    // visible.
    UserFriendlyDataMemo->clear();
    const STRUCT_XML_FILE_VARIABLES& p = state_.activeProfile();
    if (!identMatches(shown_, p)) {
        showMessage(tr2(downloadedDataDontMatchT), QStringLiteral("Info"), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    UserFriendlyDataMemo->setPlainText(
        friendlyLines(p, shown_, rwImageCopy.data(), static_cast<int>(rwImageCopy.size()), roImageCopy.data(),
                      static_cast<int>(roImageCopy.size()))
            .join(QLatin1Char('\n')));
}

void TFormTagInfo::CopyReadDataToProfile()
{
    STRUCT_XML_FILE_VARIABLES& p = state_.activeProfile();
    // This check and the identity check below both come before the first write, so a refusal
    // leaves the profile as it was.
    if (const QString why = tagCopyRefusal(receivedTag, shownSequence_); !why.isEmpty()) {
        showMessage(why, tr2(warningT), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // Decodes the live buffer again and does not use shown_, so a change to tagident since
    // ShowData() counts in this check. The data copied below still comes from the snapshot.
    const TagIdentView v = identView(tagident);
    if (!identMatches(v, p)) {
        showMessage(tr2(permDataDontMatchT), tr2(warningT));
        return;
    }
    TagCopyResult r;
    try {
        r = copyTagToProfile(p, shown_, rwImageCopy.data(), roImageCopy.data());
    } catch (...) {
        showMessage(tr2(unexpectedErrorT), tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // Failed conversions are reported as a count and not thrown, so they need this test as well.
    // One is enough to skip the new choices, the ReadBack change and the success message.
    if (r.conversionFailures > 0) {
        showMessage(tr2(unexpectedErrorT), tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // The fields read back are not chosen for programming, nor the counters.
    ProgrammingChoices c = state_.choices();
    // Set only if the copy yielded a value; otherwise the earlier choice stays.
    if (r.dcLevelActive)
        c.dcLevelActive = *r.dcLevelActive;
    // Every member not named here falls back to its default, and only cfidStd is carried over. The
    // right side is built completely before the assignment, so the old value can still be read.
    c.dali251 = Dali251Boxes{.cfidStd = c.dali251.cfidStd};
    c.dali253 = Dali253Boxes{};
    // Stored before the change is announced, so anything reacting to ReadBack already finds the
    // new choices.
    state_.setChoices(c);
    state_.profileChange(ProfileChange::ReadBack);
    showMessage(tr2(valuesCopiedT), QStringLiteral("Info"), MsgButtons::Ok, MsgIcon::Information);
}

// Takes the texts from the visible fields and makes no identMatches() check, since it replaces the
// very identity that check compares.
void TFormTagInfo::CopyTagIdentButtonClick()
{
    try {
        STRUCT_XML_FILE_VARIABLES& p = state_.activeProfile();
        p.editGTIN = txtGTIN->text();
        p.editFW = txtFW->text();
        p.editSerial = txtSerial->text();
        p.editHW = txtHW->text();
        if (Form9) {
            Form9->EditGTIN->setText(txtGTIN->text());
            Form9->EditFW->setText(txtFW->text());
            Form9->EditSerial->setText(txtSerial->text());
            Form9->EditHW->setText(txtHW->text());
        }
    } catch (...) {
        showMessage(tr2(wrongFormatSettingsT), tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
    }
}

// Returns 0 for an address inside the area and -1 outside; a nonzero areaFlag selects the RW area.
// Both limits are inclusive: start 100 and size 10 accept 102 to 110, but not 101 or 111. A size
// below 2 accepts nothing, which is also the result before the first snapshot.
int TFormTagInfo::CheckTAGadr(int address, int areaFlag) const
{
    const int start = areaFlag ? rwAdr : roAdr;
    const int size = areaFlag ? rwSize : roSize;
    return address >= start + 2 && address <= start + size ? 0 : -1;
}

// Overwrites just the first two bytes of the global buffer. The widgets and the snapshot keep the
// old tag until ShowData() runs again.
void TFormTagInfo::CleanTagInfoPanel()
{
    tagident[0] = 0xFF;
    tagident[1] = 0xFF;
}
