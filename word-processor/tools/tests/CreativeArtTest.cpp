#include "CreativeArt.h"

#include "ClipboardPicture.h"
#include "SpinEdit.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

class ArtWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TfrmCreativeArt>();
        form->ArtInsertRequested = &frameFlag;
        form->Screen = art::ScreenMetrics{1280, 1024, 338, 270};
        form->show();
        form->activateWindow();
        QApplication::processEvents();
    }

    QByteArray clipboardMetafile() const
    {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return data ? data->data(QString::fromLatin1(clipboard_picture::MetafileMime)) : QByteArray();
    }

    void wheel(int notches)
    {
        QWidget* target = form->ScrollBox1->viewport();
        const QPointF at(10, 10);
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &e);
    }

    testing_support::ScriptedDialogs dialogs;
    bool frameFlag = false;
    std::unique_ptr<TfrmCreativeArt> form;
};

TEST_F(ArtWindow, FirstShowingRendersTheDefaultText)
{
    EXPECT_EQ(form->memo1->toPlainText(), QStringLiteral("Place Your Text Here "));
    EXPECT_TRUE(form->memo1->textCursor().hasSelection());
    EXPECT_TRUE(form->rdbEmbossed->isChecked());
    EXPECT_TRUE(form->btnCopy->isEnabled());
    EXPECT_EQ(form->memo1->font().pointSize(), 36);
    EXPECT_EQ(form->Image1->size(), form->picture().frame.picture);
    EXPECT_TRUE(form->picture().status.ok());
    EXPECT_FALSE(form->picture().metafile.isEmpty());

    // Later showings keep what the user left.
    form->memo1->setPlainText(QStringLiteral("mine"));
    form->RbButton1->click();
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(form->memo1->toPlainText(), QStringLiteral("mine"));
}

TEST_F(ArtWindow, InsertHandsThePictureToTheFrame)
{
    form->RbButton2->click();
    EXPECT_TRUE(frameFlag);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->btnCopy->isEnabled());
    EXPECT_EQ(clipboardMetafile(), form->picture().metafile);
    EXPECT_EQ(qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData()).size(),
              form->picture().frame.picture);

    // The next showing does not rebuild the picture, so Copy stays off until something does.
    form->show();
    QApplication::processEvents();
    EXPECT_FALSE(form->btnCopy->isEnabled());
    form->RbButton1->click();
    EXPECT_FALSE(frameFlag);
    EXPECT_TRUE(form->btnCopy->isEnabled());
}

TEST_F(ArtWindow, CopyLeavesTheWindowOpenAndTheFlagAlone)
{
    QApplication::clipboard()->clear();
    form->btnCopy->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(frameFlag);
    EXPECT_EQ(clipboardMetafile(), form->picture().metafile);
}

TEST_F(ArtWindow, EverySettingRendersAgain)
{
    struct Step { const char* name; std::function<void(TfrmCreativeArt&)> change; };
    dialogs.colors = {QColor(Qt::red), QColor(Qt::green)};
    const Step steps[] = {
        {"text", [](TfrmCreativeArt& f) { f.memo1->setPlainText(QStringLiteral("Other")); }},
        {"mode", [](TfrmCreativeArt& f) { f.rdbStrokeFill->click(); }},
        {"fill style", [](TfrmCreativeArt& f) { f.ComboBox1->setEditText(QStringLiteral("Solid")); }},
        {"pen style", [](TfrmCreativeArt& f) { f.ComboBox2->setEditText(QStringLiteral("Dot")); }},
        {"pen width", [](TfrmCreativeArt& f) { f.RxSpinEdit2->setValue(4); }},
        {"pen colour", [](TfrmCreativeArt& f) { f.RbButton4->click(); }},
        {"fill colour", [](TfrmCreativeArt& f) { f.RbButton3->click(); }},
        {"bold", [](TfrmCreativeArt& f) { f.btnBold->click(); }},
        {"size", [](TfrmCreativeArt& f) { f.RxSpinEdit1->stepBy(1); }},
    };
    for (const Step& s : steps) {
        const QImage before = form->picture().preview;
        s.change(*form);
        EXPECT_NE(form->picture().preview, before) << s.name;
    }
    EXPECT_EQ(form->penColor(), QColor(Qt::red));
    EXPECT_EQ(form->fillColor(), QColor(Qt::green));
    EXPECT_TRUE(form->memo1->font().bold());
    EXPECT_EQ(form->memo1->font().pointSize(), 38);
}

TEST_F(ArtWindow, CancelledColourChangesNothing)
{
    const QImage before = form->picture().preview;
    form->RbButton4->click();
    EXPECT_EQ(form->penColor(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(form->picture().preview, before);
}

// Regression: a picture that failed half-way still reached the clipboard and the
// frame's flag, so the document pasted it (or the user's old clipboard).
TEST_F(ArtWindow, FailedPictureIsNotInserted)
{
    QApplication::clipboard()->setText(QStringLiteral("the user's"));
    QStringList lines;
    for (int i = 0; i < 20000; ++i)
        lines << QStringLiteral("a rather long line of art text");
    form->RxSpinEdit1->setValue(100);
    form->RxSpinEdit1Change();
    form->memo1->setPlainText(lines.join(QLatin1Char('\n')));
    EXPECT_FALSE(form->picture().status.ok());
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().kind, platform::MessageKind::Error);
    form->btnCopy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's"));
    form->RbButton2->click();
    EXPECT_FALSE(frameFlag);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's"));
}

TEST_F(ArtWindow, WheelMovesThePreviewTenPixelsAStep)
{
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("line %1").arg(i);
    form->memo1->setPlainText(lines.join(QLatin1Char('\n')));
    QApplication::processEvents();
    QScrollBar* bar = form->ScrollBox1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 30);
    wheel(1);
    EXPECT_EQ(bar->value(), 0);
    wheel(-1);
    wheel(-2);
    EXPECT_EQ(bar->value(), 30);
    wheel(1);
    EXPECT_EQ(bar->value(), 20);
    for (int i = 0; i < 400; ++i)
        wheel(-1);
    EXPECT_EQ(bar->value(), bar->maximum()); // the bar stops at the end of the picture
    wheel(5);
    EXPECT_EQ(bar->value(), bar->maximum() - 50);

    form->memo1->setPlainText(QStringLiteral("short"));
    QApplication::processEvents();
    wheel(-3);
    EXPECT_EQ(bar->value(), 0);
}

} // namespace
