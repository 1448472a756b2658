#include "FontDialog.h"
#include "EnvelopeReturn.h"
#include "Envelopeu.h"

#include "ApplicationPrinter.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QFile>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QDir>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using testing_support::ScriptedDialogs;
using testing_support::TempProgramFolder;
using envelope::TMainForm;

namespace {

class EnvelopeForm : public testing::Test {
protected:
    void writeSettings(const QByteArray& text) { folder.write(QStringLiteral("Halvorn.ini"), text); }
    QString settingsText() const { return QString::fromLatin1(folder.read(QStringLiteral("Halvorn.ini"))); }

    // A form that has been shown (which reads the settings) and closes without fading.
    // Its font dialog answers Cancel unless a test answers otherwise.
    std::unique_ptr<TMainForm> shownForm()
    {
        auto form = std::make_unique<TMainForm>();
        form->FadeMilliseconds = 0;
        form->ExecuteFontDialog = [] { return false; };
        form->show();
        return form;
    }

    // The font dialog answers OK with this font and colour.
    static void chooseFont(TMainForm& form, const QFont& font, const QColor& colour)
    {
        form.ExecuteFontDialog = [&form, font, colour] {
            form.FontDialog->setChosenFont(font, colour);
            return true;
        };
    }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
};

TEST_F(EnvelopeForm, FirstStartWithoutSettingsFile)
{
    auto form = shownForm();
    EXPECT_EQ(form->feedIndex(), 1);
    EXPECT_TRUE(form->rbSizeC6->isChecked());
    EXPECT_EQ(form->SizeCode, 2);
    EXPECT_EQ(form->EnvelopeFont.family(), QStringLiteral("Arial"));
    EXPECT_EQ(form->EnvelopeFont.pointSize(), 10);
    EXPECT_FALSE(form->EnvelopeFont.bold() || form->EnvelopeFont.italic());
    const envelope::AddressLines expected = {QStringLiteral("Your Return Address"), QStringLiteral("Your Street or Postal Address"),
                                             QStringLiteral("Your City Name"), QStringLiteral("Your City Code"),
                                             QStringLiteral("Your Country Name")};
    EXPECT_EQ(form->frmReturnAddress->returnAddress(), expected);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Printing Envelope Addresses"));
    EXPECT_EQ(form->size(), QSize(668, 525));
}

TEST_F(EnvelopeForm, WithoutPrinterTheLayoutUsesA600DpiPage)
{
    if (platform::ApplicationPrinter::instance().available())
        GTEST_SKIP() << "a printer is installed";
    auto form = shownForm();
    EXPECT_EQ(form->EnvelopeSize, QSize(3828, 2694)); // C6 at 600 dpi
    EXPECT_EQ(form->EnvelopeRect, (envelope::PixelRect{0, 0, 2694, 3828}));
    EXPECT_FALSE(form->PreviewPanel->shapes().addressOutlines.empty());

    form->PrintDialog = [](QPrinter&) { return std::optional<int>(1); };
    form->mmiPrintItClick();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("No printer is available.")});
}

// Regression: without a printer, envelopes wider than A4 (Size 10, Size 11, DL and
// others) ran off the preview page: the stamp and the return address were cut off.
TEST_F(EnvelopeForm, WithoutPrinterEveryEnvelopeStaysOnThePreviewPage)
{
    if (platform::ApplicationPrinter::instance().available())
        GTEST_SKIP() << "a printer is installed";
    auto form = shownForm();
    form->chkBox->click(); // the return address, in the envelope's corner
    for (int entry = 0; entry < 8; ++entry) {
        for (int feed = 0; feed < 4; ++feed) {
            form->setFeedIndex(feed);
            form->rgFeedTypeClick();
            form->sizeButton(entry)->click();
            SCOPED_TRACE(QStringLiteral("%1, feed %2").arg(QLatin1String(envelope::Envelopes[entry].SizeName)).arg(feed).toStdString());
            const QSize page = form->pageMetrics().page;
            const envelope::PreviewShapes& shapes = form->PreviewPanel->shapes();
            for (const envelope::PixelRect& r : {shapes.envelope, shapes.stamp, form->AddressRect}) {
                EXPECT_GE(std::min(r.left, r.right), 0);
                EXPECT_LE(std::max(r.left, r.right), page.width());
                EXPECT_GE(std::min(r.top, r.bottom), 0);
                EXPECT_LE(std::max(r.top, r.bottom), page.height());
            }
        }
    }
}

TEST_F(EnvelopeForm, OutOfRangeStoredValues)
{
    writeSettings("[Envelope Printer Settings]\r\nFeed Type=7\r\nEnvelope Size=9\r\nEnvelope Font Style=2\r\n");
    auto form = shownForm();
    EXPECT_EQ(form->feedIndex(), 3);
    EXPECT_EQ(form->FeedType, envelope::FeedType::LeftVertical);
    EXPECT_TRUE(form->rbSizeC6->isChecked()); // no button for code 9: the previous choice stays
    EXPECT_TRUE(form->EnvelopeFont.bold());
    form->close();
    const QString text = settingsText();
    EXPECT_TRUE(text.contains(QStringLiteral("Feed Type=3\r\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Envelope Size=9\r\n"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("[Return Address]")));
}

TEST_F(EnvelopeForm, StoredSizeKeepsItsLowEightBits)
{
    writeSettings("[Envelope Printer Settings]\r\nEnvelope Size=259\r\n"); // 259 & 0xFF = 3, C5
    auto form = shownForm();
    EXPECT_TRUE(form->rbSizeC5->isChecked());
    form->close();
    EXPECT_TRUE(settingsText().contains(QStringLiteral("Envelope Size=3\r\n")));
}

TEST_F(EnvelopeForm, NoFeedStoredIsKeptAndLaysOutSafely)
{
    writeSettings("[Envelope Printer Settings]\r\nFeed Type=-5\r\n");
    auto form = shownForm();
    EXPECT_EQ(form->feedIndex(), -1);
    EXPECT_EQ(form->EnvelopeRect.left, 0);
    EXPECT_EQ(form->EnvelopeRect.top, 0);
    form->close();
    EXPECT_TRUE(settingsText().contains(QStringLiteral("Feed Type=-1\r\n")));
}

TEST_F(EnvelopeForm, CloseWritesTheChosenFeedSizeAndFont)
{
    auto form = shownForm();
    form->setFeedIndex(2);
    form->rgFeedTypeClick();
    form->rbSizeDL->click();
    QFont chosen(QStringLiteral("Courier New"));
    chosen.setPointSize(14);
    chosen.setItalic(true);
    chooseFont(*form, chosen, Qt::darkBlue);
    form->dxButton1Click();
    EXPECT_EQ(form->edtName->font().family(), QStringLiteral("Courier New"));
    form->close();
    const QString text = settingsText();
    for (const char* line : {"Feed Type=2\r\n", "Envelope Size=4\r\n", "Envelope Font Name=Courier New\r\n",
                             "Envelope Font Size=14\r\n", "Envelope Font Style=3\r\n"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << qPrintable(text);
}

TEST_F(EnvelopeForm, LaterActivationsKeepTheUnsavedChoice)
{
    // The window is activated again after its own font and print dialogs close;
    // reading the settings then would undo the choice just made.
    writeSettings("[Envelope Printer Settings]\r\nFeed Type=0\r\n");
    auto form = shownForm();
    form->setFeedIndex(2);
    form->rgFeedTypeClick();
    form->activateWindow();
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(form.get(), &activation);
    QApplication::processEvents();
    EXPECT_EQ(form->feedIndex(), 2);
    EXPECT_EQ(form->FeedType, envelope::FeedType::LeftHorizontal);
}

TEST_F(EnvelopeForm, UnderlinedFontKeepsTheLastStyleCode)
{
    writeSettings("[Envelope Printer Settings]\r\nEnvelope Font Style=2\r\n");
    auto form = shownForm();
    QFont chosen(QStringLiteral("Arial"));
    chosen.setPointSize(12);
    chosen.setBold(true);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    chooseFont(*form, chosen, Qt::black);
    form->dxButton1Click();
    form->close();
    EXPECT_TRUE(settingsText().contains(QStringLiteral("Envelope Font Style=2\r\n")));
}

TEST_F(EnvelopeForm, FontDialogCancelKeepsTheFont)
{
    auto form = shownForm();
    const QFont before = form->EnvelopeFont;
    form->dxButton1Click(); // answered Cancel
    EXPECT_EQ(form->EnvelopeFont, before);
}

TEST_F(EnvelopeForm, FontDialogShowsTheEnvelopeFontAndItsColourGoesToTheBoxes)
{
    // Regression: the toolkit's font chooser has no colour, so the envelope font's
    // colour could not be chosen; Posterra's own font dialog carries it.
    auto form = shownForm();
    QFont shownFont;
    QColor shownColour;
    form->ExecuteFontDialog = [&] {
        shownFont = form->FontDialog->chosenFont();
        shownColour = form->FontDialog->chosenColor();
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(12);
        f.setBold(true);
        form->FontDialog->setChosenFont(f, QColor(128, 0, 0)); // Maroon
        return true;
    };
    form->dxButton1Click();
    EXPECT_EQ(shownFont.family(), form->EnvelopeFont.family());
    EXPECT_EQ(shownFont.pointSize(), 10);
    EXPECT_EQ(shownColour, QColor(Qt::black));
    EXPECT_EQ(form->EnvelopeColor, QColor(128, 0, 0));
    EXPECT_TRUE(form->EnvelopeFont.bold());
    EXPECT_EQ(form->edtName->palette().color(QPalette::Text), QColor(128, 0, 0));
    EXPECT_EQ(form->edtName->font().pixelSize(), 13); // the boxes keep their size

    // The same dialog, made once, comes back with the colour it was given.
    form->ExecuteFontDialog = [&] {
        shownColour = form->FontDialog->chosenColor();
        return false;
    };
    form->dxButton1Click();
    EXPECT_EQ(shownColour, QColor(128, 0, 0));
    EXPECT_EQ(form->FontDialog->colourBox()->count(), 16);
}

TEST_F(EnvelopeForm, EscInTheFontDialogCancelsItAndTheNextFontShowsTheWholeDialog)
{
    // Regression: Esc in the font chooser closed only the chooser; the "Font" window
    // stayed, and every later Font showed that empty shell.
    auto form = std::make_unique<TMainForm>();
    form->FadeMilliseconds = 0;
    form->show();
    const QFont before = form->EnvelopeFont;
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        bool chooserShown = false;
        QTimer::singleShot(0, form.get(), [&] {
            chooserShown = form->FontDialog->isVisible() && form->FontDialog->fontChooser()->isVisible();
            QLineEdit* family = form->FontDialog->fontChooser()->findChild<QLineEdit*>();
            family->setFocus();
            QTest::keyClick(family, Qt::Key_Escape);
        });
        // Hang guard only: the Esc above ends the dialog at once.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, form->FontDialog, [&] { form->FontDialog->done(-1); });
        guard.start(60000);
        QTest::mouseClick(form->dxButton1, Qt::LeftButton);
        EXPECT_TRUE(chooserShown);
        EXPECT_FALSE(form->FontDialog->isVisible());
        EXPECT_EQ(form->FontDialog->result(), int(QDialog::Rejected));
        EXPECT_EQ(form->EnvelopeFont, before);
    }
}

TEST_F(EnvelopeForm, StoredFontSizeThatIsNoSizeIsWrittenBackInPoints)
{
    // The design font is 13 pixels; written as points it is 10, never -1.
    writeSettings("[Envelope Printer Settings]\r\nEnvelope Font Size=0\r\n");
    auto form = shownForm();
    form->close();
    EXPECT_TRUE(settingsText().contains(QStringLiteral("Envelope Font Size=10\r\n"))) << qPrintable(settingsText());
}

TEST_F(EnvelopeForm, FeedGroupStandsUnderTheTrayAndSizesRunTopToBottom)
{
    auto form = shownForm();
    EXPECT_EQ(form->Image1->geometry(), QRect(497, 33, 121, 72));
    EXPECT_GE(form->rgFeedType->y(), form->Image1->geometry().bottom());
    EXPECT_LT(form->rgFeedType->x(), form->Image1->geometry().right());
    EXPECT_GT(form->rgFeedType->geometry().right(), form->Image1->x());
    QRadioButton* const order[] = {form->rbSize11, form->rbSize10, form->rbSize9, form->rbSize6,
                                   form->rbSizeDL, form->rbSizeC5, form->rbSizeC6, form->rbSizeC65};
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(order[i]->x(), order[0]->x()) << i;
        EXPECT_GT(order[i]->y(), order[i - 1]->y()) << i;
    }
    // The preview: Trunc(200 × page height ÷ page width), the shadow 5 pixels down and right.
    const QSize page = form->pageMetrics().page;
    EXPECT_EQ(form->PreviewPanel->geometry(), QRect(65, 120, 200, int(200.0 * page.height() / page.width())));
    EXPECT_EQ(form->ShadowPanel->geometry(), QRect(70, 125, 203, int(203.0 * page.height() / page.width())));
    // No two visible parts of the window overlap, except the preview over its shadow.
    const QList<QWidget*> parts = form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* a : parts)
        for (QWidget* b : parts) {
            if (a >= b || a->isHidden() || b->isHidden() || a->isWindow() || b->isWindow())
                continue;
            if ((a == form->PreviewPanel && b == form->ShadowPanel) || (b == form->PreviewPanel && a == form->ShadowPanel))
                continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->metaObject()->className() << " " << qPrintable(a->objectName()) << " at " << a->x() << "," << a->y()
                << " and " << b->metaObject()->className() << " " << qPrintable(b->objectName()) << " at " << b->x()
                << "," << b->y();
        }
}

// Regression: the feed group was lower than its four choices, so its layout squeezed
// them and cut the bottom off every round button.
TEST_F(EnvelopeForm, EveryControlShowsItsWholeMarkAndText)
{
    auto form = shownForm();
    form->frmReturnAddress->show();
    QApplication::processEvents();
    for (QWidget* window : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(form->frmReturnAddress)}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        for (QWidget* control : window->findChildren<QWidget*>()) {
            auto* button = qobject_cast<QAbstractButton*>(control);
            if (!control->isVisibleTo(window) || !(button || qobject_cast<QLineEdit*>(control)))
                continue;
            SCOPED_TRACE(control->property("text").toString().toStdString());
            EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()));
            EXPECT_GE(control->height(), control->fontMetrics().height());
            QStyle::SubElement mark = QStyle::SE_CustomBase;
            if (qobject_cast<QRadioButton*>(control))
                mark = QStyle::SE_RadioButtonIndicator;
            else if (qobject_cast<QCheckBox*>(control))
                mark = QStyle::SE_CheckBoxIndicator;
            if (mark != QStyle::SE_CustomBase) {
                QStyleOptionButton option;
                option.initFrom(control);
                EXPECT_TRUE(control->rect().contains(control->style()->subElementRect(mark, &option, control)))
                    << control->width() << "x" << control->height();
            }
        }
    }
    form->frmReturnAddress->hide();
}

TEST_F(EnvelopeForm, ReturnAddressDialogCloseRestoresStoredChoicesAndDiscardsTyping)
{
    writeSettings("[Envelope Printer Settings]\r\nFeed Type=0\r\n");
    auto form = shownForm();
    form->setFeedIndex(3);
    form->rgFeedTypeClick();
    QTimer::singleShot(0, form.get(), [&] {
        form->frmReturnAddress->edtNameR->setText(QStringLiteral("Typed but not kept"));
        form->frmReturnAddress->RbButton1->click();
    });
    form->btnAddClick();
    EXPECT_EQ(form->feedIndex(), 0);
    EXPECT_EQ(form->frmReturnAddress->edtNameR->text(), QStringLiteral("Your Return Address"));
    EXPECT_FALSE(settingsText().contains(QStringLiteral("Typed")));
}

TEST_F(EnvelopeForm, ReturnAddressDialogOkStoresAndInsertCopiesIt)
{
    auto form = shownForm();
    QTimer::singleShot(0, form.get(), [&] {
        form->frmReturnAddress->edtNameR->setText(QStringLiteral("Ann Lee"));
        form->frmReturnAddress->edtCountryR->setText(QStringLiteral("England"));
        form->frmReturnAddress->btnClose->click();
    });
    form->btnAddClick();
    const QString text = settingsText();
    EXPECT_TRUE(text.contains(QStringLiteral("[Return Address]\r\nName=Ann Lee\r\nStreet=Your Street or Postal Address\r\n"
                                             "City Name=Your City Name\r\nCity Code=Your City Code\r\n"
                                             "Country Name=England\r\n"))) << qPrintable(text);
    EXPECT_EQ(form->frmReturnAddress->edtNameR->text(), QStringLiteral("Ann Lee"));

    form->btnInsertClick();
    EXPECT_EQ(form->edtName->text(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(form->edtCountry->text(), QStringLiteral("England"));
    EXPECT_FALSE(form->chkBox->isChecked());
}

TEST_F(EnvelopeForm, ReturnAddressThatCannotBeSavedKeepsTheDialogOpen)
{
    // Regression: a failed write used to close the dialog, and the reload that follows
    // threw the typed address away without a word.
    auto form = shownForm();
    QFile::remove(folder.file(QStringLiteral("Halvorn.ini")));
    QDir().mkpath(folder.file(QStringLiteral("Halvorn.ini"))); // a folder where the file should be
    form->frmReturnAddress->edtNameR->setText(QStringLiteral("Ann Lee"));
    form->frmReturnAddress->btnCloseClick();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(form->frmReturnAddress->result(), 0);
    EXPECT_EQ(form->frmReturnAddress->edtNameR->text(), QStringLiteral("Ann Lee"));
}

TEST_F(EnvelopeForm, PasteFillsTheBoxesLineForLine)
{
    auto form = shownForm();
    QGuiApplication::clipboard()->setText(QStringLiteral("Ann Lee\r\n1 Long Road\r\nLeeds"));
    form->dxButton5Click();
    EXPECT_EQ(form->edtName->text(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(form->edtStreet->text(), QStringLiteral("1 Long Road"));
    EXPECT_EQ(form->edtCityState->text(), QStringLiteral("Leeds"));
    EXPECT_EQ(form->edtCode->text(), QString());
    EXPECT_EQ(form->edtCountry->text(), QString());

    QGuiApplication::clipboard()->clear();
    form->dxButton5Click();
    EXPECT_EQ(form->edtName->text(), QString());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(EnvelopeForm, PasteGoesThroughTheHiddenMemoWithEveryLineBreak)
{
    auto form = shownForm();
    EXPECT_TRUE(form->Memo1->isHidden());
    EXPECT_EQ(form->Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    const struct { const char* text; std::array<const char*, 5> lines; } rows[] = {
        {"a\rb\rc\rd\re\rf", {"a", "b", "c", "d", "e"}},
        {"a\nb\r\nc\r\r", {"a", "b", "c", "", ""}},
        {"Ann\xa0Lee\r\n\r\nLeeds", {"Ann\xa0Lee", "", "Leeds", "", ""}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(r.text));
        form->dxButton5Click();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(form->addressBoxes()[i]->text(), QString::fromLatin1(r.lines[i])) << "line " << i;
    }
}

TEST_F(EnvelopeForm, LeavingAnAddressBoxRecomputesTheBlock)
{
    auto form = shownForm();
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(form->edtStreet, &in);
    EXPECT_EQ(form->edtStreet->palette().color(QPalette::Base), QColor(Qt::yellow));
    const envelope::PixelRect before = form->AddressRect;
    form->edtStreet->setText(QStringLiteral("A street name much longer than any line before it in this block"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(form->edtStreet, &out);
    EXPECT_EQ(form->edtStreet->palette().color(QPalette::Base), QColor(Qt::white));
    // Feed 1 turns the block: its width runs down the page.
    EXPECT_GT(form->AddressRect.height(), before.height());
}

TEST_F(EnvelopeForm, TheWindowLosingActivationDoesNotLeaveTheBox)
{
    auto form = shownForm();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(form->edtCode, &in);
    form->edtCode->setText(QStringLiteral("A code much longer than any line before it in this address block"));
    const envelope::PixelRect before = form->AddressRect;
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(form->edtCode, &out);
        EXPECT_EQ(form->edtCode->palette().color(QPalette::Base), QColor(Qt::yellow)) << reason;
        EXPECT_EQ(form->AddressRect, before) << reason;
    }
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form->edtCode, &out);
    EXPECT_EQ(form->edtCode->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_NE(form->AddressRect, before);
}

TEST_F(EnvelopeForm, CheckBoxSwitchesTheLabelAndTheBlock)
{
    auto form = shownForm();
    form->setFeedIndex(0);
    form->rgFeedTypeClick();
    form->chkBox->click();
    EXPECT_EQ(form->lblAdressee->text(), QStringLiteral("Return Address:"));
    EXPECT_EQ(form->AddressRect.left, form->EnvelopeRect.left);
    EXPECT_EQ(form->AddressRect.top, 0);
    form->chkBox->click();
    EXPECT_EQ(form->lblAdressee->text(), QStringLiteral("Addressee:"));
    EXPECT_EQ(form->edtName->font().pointSize(), 10);
    EXPECT_GT(form->AddressRect.left, form->EnvelopeRect.left);
}

TEST_F(EnvelopeForm, AddressBookStartsFromTheProgramFolderOnly)
{
    testing_support::RecordingLauncher launcher;
    auto form = shownForm();
    form->dxButton4Click();
    EXPECT_TRUE(launcher.starts.empty()); // not there: nothing started, nothing said

    folder.write(QStringLiteral("Contavo"), "#!/bin/sh\n");
    QFile::setPermissions(folder.file(QStringLiteral("Contavo")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    form->dxButton4Click();
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, QFileInfo(folder.file(QStringLiteral("Contavo"))).absoluteFilePath());
    EXPECT_TRUE(launcher.starts[0].arguments.isEmpty());

    launcher.startSucceeds = false;
    form->dxButton4Click();
    EXPECT_TRUE(dialogs.messages.empty());
}

// ---- printing to PDF, checked with pdftotext -------------------------------------------

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

std::vector<Word> wordsOf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<Word> words;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble()});
    }
    return words;
}

int pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    static const QRegularExpression re(QStringLiteral(R"(Pages:\s+(\d+))"));
    const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class EnvelopePrint : public EnvelopeForm {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext missing";
        pdf = out.filePath(QStringLiteral("envelope.pdf"));
        platform::ApplicationPrinter::instance().setPdfOutput(pdf, 600);
    }
    void TearDown() override { platform::ApplicationPrinter::instance().setPdfOutput(QString()); }

    std::unique_ptr<TMainForm> printed(int feed, bool returnAddress, int copies = 1)
    {
        auto form = shownForm();
        form->setFeedIndex(feed);
        form->rgFeedTypeClick();
        form->rbSizeDL->click();
        const char* lines[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
        for (int i = 0; i < 5; ++i)
            form->addressBoxes()[i]->setText(QLatin1String(lines[i]));
        if (returnAddress != form->chkBox->isChecked())
            form->chkBox->click();
        form->PrintDialog = [copies](QPrinter&) { return std::optional<int>(copies); };
        form->mmiPrintItClick();
        return form;
    }

    // Where each line must start, in PDF points from the page's top-left corner.
    std::array<QPointF, 5> expectedOrigins(TMainForm& form)
    {
        QPrinter& printer = platform::ApplicationPrinter::instance().printer();
        const QPoint margin = printer.pageLayout().paintRectPixels(600).topLeft();
        const int h = QFontMetrics(form.EnvelopeFont, &printer).height();
        const auto placed = envelope::printedLineOrigins(form.FeedType, form.chkBox->isChecked(), form.EnvelopeRect,
                                                         form.AddressRect, h, 600, 600);
        std::array<QPointF, 5> out;
        for (int k = 0; k < 5; ++k)
            out[k] = QPointF(margin + placed.origins[k]) * 72.0 / 600.0;
        return out;
    }

    const Word* find(const std::vector<Word>& words, const QString& text)
    {
        for (const Word& w : words)
            if (w.text == text)
                return &w;
        return nullptr;
    }

    QTemporaryDir out;
    QString pdf;
};

TEST_F(EnvelopePrint, UprightLinesStandWhereTheLayoutPutsThem)
{
    for (bool returnAddress : {false, true}) {
        SCOPED_TRACE(returnAddress ? "return address" : "addressee");
        auto form = printed(0, returnAddress);
        ASSERT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.messageTexts().join('\n'));
        const auto words = wordsOf(pdf);
        const auto expected = expectedOrigins(*form);
        const char* lines[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
        for (int k = 0; k < 5; ++k) {
            const Word* w = find(words, QLatin1String(lines[k]));
            ASSERT_TRUE(w) << lines[k];
            EXPECT_NEAR(w->xMin, expected[k].x(), 1.0) << lines[k];
            EXPECT_NEAR(w->yMin, expected[k].y(), 1.5) << lines[k];
            EXPECT_GT(w->xMax - w->xMin, w->yMax - w->yMin) << lines[k];
        }
        // Line 1 is h + 2 below line 0, later lines h apart.
        EXPECT_GT(expected[1].y() - expected[0].y(), expected[2].y() - expected[1].y());
        form->FadeMilliseconds = 0;
    }
}

TEST_F(EnvelopePrint, VerticalFeedPrintsTurnedLinesRunningUpward)
{
    for (bool returnAddress : {false, true}) {
        SCOPED_TRACE(returnAddress ? "return address" : "addressee");
        auto form = printed(3, returnAddress);
        ASSERT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.messageTexts().join('\n'));
        const auto words = wordsOf(pdf);
        const auto expected = expectedOrigins(*form);
        const char* lines[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
        for (int k = 0; k < 5; ++k) {
            const Word* w = find(words, QLatin1String(lines[k]));
            ASSERT_TRUE(w) << lines[k];
            EXPECT_NEAR(w->xMin, expected[k].x(), 1.5) << lines[k];
            EXPECT_NEAR(w->yMax, expected[k].y(), 1.0) << lines[k]; // the text starts at the point and runs up
            EXPECT_GT(w->yMax - w->yMin, w->xMax - w->xMin) << lines[k];
        }
    }
}

// Columns of the page picture in which a straight dark line runs along the whole of
// `line` (turned text runs upward, so such a line is vertical): an underline or a
// strike-out, never the letters, which the blanks between the words interrupt.
std::vector<int> lineColumns(const QImage& page, const QRectF& line)
{
    std::vector<int> columns;
    const int top = int(line.top() + line.height() * 0.1), bottom = int(line.bottom() - line.height() * 0.1);
    for (int x = int(line.left()); x <= int(line.right()); ++x) {
        int dark = 0;
        for (int y = top; y <= bottom; ++y)
            dark += qGray(page.pixel(x, y)) < 128;
        if (dark >= 0.95 * (bottom - top + 1))
            columns.push_back(x);
    }
    return columns;
}

// Regression: this check only asked the turned font whether it was struck out; what
// the printer gets is checked now, on the printed page's picture.
TEST_F(EnvelopePrint, StruckOutFontPrintsTurnedTextWithoutTheLine)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm missing";
    auto form = shownForm();
    form->setFeedIndex(3);
    form->rgFeedTypeClick();
    form->rbSizeDL->click();
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(14);
    font.setStrikeOut(true);
    font.setUnderline(true);
    form->EnvelopeFont = font;
    const char* lines[] = {"Alpha Bravo Charlie", "Delta", "Echo", "Foxtrot", "Golf"};
    for (int i = 0; i < 5; ++i)
        form->addressBoxes()[i]->setText(QLatin1String(lines[i]));
    form->PrintDialog = [](QPrinter&) { return std::optional<int>(1); };
    form->mmiPrintItClick();
    ASSERT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.messageTexts().join('\n'));

    // The words of the first line, in points, and the page as a picture at 144 dpi.
    const auto words = wordsOf(pdf);
    const Word* first = find(words, QStringLiteral("Alpha"));
    const Word* last = find(words, QStringLiteral("Charlie"));
    ASSERT_TRUE(first && last);
    EXPECT_GT(first->yMin, last->yMax) << "the line runs upward";
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("144"),
                                              QStringLiteral("-singlefile"), pdf, out.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(60000) && render.exitCode() == 0);
    const QImage page(out.filePath(QStringLiteral("page.pgm")));
    ASSERT_FALSE(page.isNull());
    const double scale = 144.0 / 72.0;
    const QRectF line(QPointF(std::min(first->xMin, last->xMin), last->yMin) * scale,
                      QPointF(std::max(first->xMax, last->xMax), first->yMax) * scale);

    // The glyphs' tops face left, their baseline right: the underline lies right of the
    // baseline, a strike-out would cross the letters' middle.
    const std::vector<int> columns = lineColumns(page, line);
    ASSERT_FALSE(columns.empty()) << "the underline is printed";
    const double baseline = line.left() + line.width() * 0.72;
    for (int x : columns)
        EXPECT_GT(x, baseline) << "a line through the letters at column " << x;
}

TEST_F(EnvelopePrint, TwoCopiesGiveTwoEnvelopes)
{
    auto form = printed(0, false, 2);
    ASSERT_TRUE(dialogs.messages.empty());
    const QPrinter& printer = platform::ApplicationPrinter::instance().printer();
    EXPECT_EQ(printer.copyCount(), 2);
    if (!printer.supportsMultipleCopies()) {
        EXPECT_EQ(pdfPages(pdf), 2);
    }
}

TEST_F(EnvelopePrint, CancelledPrintDialogPrintsNothing)
{
    auto form = shownForm();
    form->PrintDialog = [](QPrinter&) { return std::optional<int>(); };
    form->mmiPrintItClick();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
