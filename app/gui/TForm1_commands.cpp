// The main window's send, read and print commands.
#include "app/gui/TForm1.h"
#include "app/constants.h"
#include "app/profile.h"
#include "driverselect/gui/TForm10.h"
#include "feig/gui/TFeigTagDisplay.h"
#include "feig/gui/TForm8.h"
#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"

#include <QFileDialog>
#include <QSaveFile>

namespace {

// Carries out the send, read and print commands behind three buttons, whose clicks all run inside
// guarded. Send and read share one FeigTagDisplay window: each sets its layout first, returns at
// the first check that fails, and ends in a modal exec. Send also generates the tag lines and has
// the window package them before it opens. Print asks for a path, refreshes the summary and writes
// the memo's lines as CP1252 text.
const QString nothingToSendT[2] = {
    QStringLiteral("There is nothing to send: no function of the driver is chosen."),
    QStringLiteral("Es gibt nichts zu senden: keine Funktion des Treibers ist ausgewählt."),
};

void info(const QString (&pair)[2], const QString& caption = QStringLiteral("Info"))
{
    showMessage(tr2(pair), caption, MsgButtons::Ok, MsgIcon::None);
}

// The FEIG reader chosen and its ID known; otherwise says which is missing.
bool feigReaderReady(int programmingDeviceKind, const STRUCT_XML_FILE_VARIABLES& profile)
{
    // The order matters: Form8 is tested for null before its reader ID is looked at. An ID shorter
    // than two characters counts as no reader chosen.
    if (programmingDeviceKind != 1 || !Form8 || Form8->selectedFeigReaderId.size() < 2) {
        info(noNfcDeviceSelT);
        return false;
    }
    const QString id = profile.feigHandHeldID;
    // The text "0" counts as no ID, just like an empty field.
    if (id.isEmpty() || id == QLatin1String("0")) {
        info(noFeigDeviceSelT, QStringLiteral("Feig Error"));
        return false;
    }
    return true;
}

QStringList memoLines(const QPlainTextEdit* m)
{
    const QString t = m ? m->toPlainText() : QString();
    // Splitting an empty string would give one empty line, so an empty memo returns an empty list
    // instead. "a\nb" gives two lines.
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

}  // namespace

void TForm1::initCommands()
{
    // A second round of connects would run each command twice per click.
    if (commandsConnected)
        return;
    commandsConnected = true;
    connect(SendButton, &QPushButton::clicked, this, [this] { guarded([&] { SendButtonClick(); }); });
    connect(ReadButton, &QPushButton::clicked, this, [this] { guarded([&] { ReadButtonClick(); }); });
    connect(PrintToolButton, &QToolButton::clicked, this, [this] { guarded([&] { PrintToolButtonClick(); }); });
}

void TForm1::SendButtonClick()
{
    TFeigTagDisplay* w = FeigTagDisplay;
    if (!w)
        return;
    w->setWriteLayout();
    // The profile says which driver is chosen; the labels only show it.
    if (StrToIntDef(activeProfile().ref_number.trimmed(), 0) == 123456) {
        info(noSelectedDriverT);
        return;
    }
    if (!feigReaderReady(ms().programmingDeviceKind, activeProfile()))
        return;
    if (CompareInterfaceDataWithSettingsData() != 0) {
        // Save, which the message asks for, is on screen.
        endGroupOpen();
        info(dataModifiedSendingProblemT);
        return;
    }
    WriteSummaryInformation();
    // A group that failed has reported itself; its lines must not reach a driver.
    if (!GenerateProgrammingData())
        return;
    if (state().tagImageLines().isEmpty()) {
        // Without lines the window would program the package of an earlier send.
        w->dataPackageReady = false;
        info(nothingToSendT);
        return;
    }
    // The call returns nothing that is used here; dataPackageReady tells whether a package was
    // built, and without one the window stays closed.
    w->FeigSendCurrentDataPackage();
    if (!w->dataPackageReady)
        return;
    w->setWindowTitle(tr2(feigTagFormWriteT));
    w->btnReadTag->setEnabled(false);
    w->btnFeigDevelop->setVisible(ms().developMode == 1);
    w->SetScaling();
    w->exec();
}

void TForm1::ReadButtonClick()
{
    TFeigTagDisplay* w = FeigTagDisplay;
    if (!w)
        return;
    w->setReadLayout();
    // Identify mode waives the driver check, so a tag can be read with no driver chosen. The
    // reader check below still applies.
    if (StrToIntDef(activeProfile().ref_number.trimmed(), 0) == 123456 && !ms().identifyMode) {
        info(noSelectedDriverT);
        return;
    }
    if (!feigReaderReady(ms().programmingDeviceKind, activeProfile()))
        return;
    for (QPushButton* b : {w->btnStop, w->btnStart, w->btnData})
        b->setEnabled(false);
    w->setWindowTitle(tr2(feigTagFormReadT));
    // Clears what an earlier send may have left set, since both commands use the same window
    // object.
    w->dataPackageReady = false;
    w->btnFeigDevelop->setVisible(ms().developMode == 1);
    w->SetScaling();
    w->exec();
}

void TForm1::showReaderSelection(bool modal)
{
    if (!Form8)
        return;
    // exec blocks until the dialog is closed, while show returns at once.
    if (modal)
        Form8->exec();
    else
        Form8->show();
}

bool TForm1::selectDriverByIdentity(const QString& gtin, const QString& fw, const QString& hw)
{
    return Form10 && Form10->SelectDriverByIdentity(gtin, fw, hw);
}

void TForm1::SaveTextFileDialog1Close() { Setting1ToolButtonClick(); }

void TForm1::PrintToolButtonClick()
{
    const QString folder = Create_dir_in_Appdata(QStringLiteral("ZED idadaduvuvadu Zudodiva QD"), QStringLiteral("print"));
    QString path;
    // When this callable is set it replaces the file dialog: it gets the folder and returns the
    // path, and an empty path ends the command.
    if (SaveTextFileDialog1) {
        path = SaveTextFileDialog1(folder);
    } else {
        QFileDialog dlg(this);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDirectory(folder);
        dlg.setNameFilter(QStringLiteral("txt files (*.txt)"));
        dlg.setDefaultSuffix(QStringLiteral("txt"));
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            path = dlg.selectedFiles().first();
    }
    // Runs after a cancelled dialog too, because it comes before the check for an empty path.
    SaveTextFileDialog1Close();
    if (path.isEmpty())
        return;
    WriteSummaryInformation();
    QByteArray text;
    // Each line gets its own line end, the last one included: "a\nb" is written as "a\r\nb\r\n",
    // and an empty memo gives an empty file.
    for (const QString& line : memoLines(SummaryMemo))
        text += toCp1252(line) + "\r\n";
    // Written aside and renamed: a failed write leaves an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("Cannot create file \"%1\". %2").arg(path, f.errorString()).toStdString());
    f.write(text);
    // QSaveFile remembers a failed write and makes commit fail, so this one check covers the write
    // above as well.
    if (!f.commit())
        throw std::runtime_error(QStringLiteral("Cannot write file \"%1\". %2").arg(path, f.errorString()).toStdString());
}
