// The export commands of a document window in a real frame with the long-lived
// export forms: what they write, what they say, and closing windows and dialogs in
// the middle of them.
#include "FrameFixture.h"

#include "ApplicationForms.h"
#include "CommandGuard.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>

namespace {

class ExportCommands : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        forms.createAll(nullptr);
    }
    void TearDown() override
    {
        CommandGuard::setPumpObserver({});
        forms.destroyAll();
    }
    QStringList exported() const
    {
        return QDir(folder.path()).entryList({QStringLiteral("Letter*")}, QDir::Files);
    }
    ApplicationForms forms;
};

TEST_F(ExportCommands, BitmapPagesAndTheirCount)
{
    auto frame = makeFrame({}, false);
    QPointer<TEditForm> w = frame->NewDocument();
    settle();
    w->Editor->setPlainText(QStringLiteral("One page of text."));
    dialogs.answerFile(folder.file(QStringLiteral("Letter - BMP.bmp")), 3);
    w->WindowsBitmap1Click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, QStringLiteral("Export Document As Windows Bitmap"));
    EXPECT_EQ(dialogs.fileRequests[0].fileName, QStringLiteral("Untitled - BMP"));
    EXPECT_EQ(exported(), QStringList{QStringLiteral("Letter - BMP - Page 1.bmp")});
    EXPECT_TRUE(dialogs.messageTexts().contains(QStringLiteral("[ 1 ] separate image(s) have been created from your document.")));
    EXPECT_FALSE(frmExport->isVisible());
}

TEST_F(ExportCommands, PickingAnotherTypeWarnsAndKeepsTheFormat)
{
    auto frame = makeFrame({}, false);
    QPointer<TEditForm> w = frame->NewDocument();
    settle();
    // The scripted dialog reports a type change before it answers.
    dialogs.answerFile(folder.file(QStringLiteral("Letter - PNG.png")), 7);
    dialogs.onSaveRequest = [](const platform::FileDialogRequest& r) {
        if (r.onTypeChange)
            r.onTypeChange(7);
    };
    w->PortableNetworkGraphic1Click();
    EXPECT_TRUE(dialogs.messageTexts().contains(ExportPages::kTypeChangeWarning));
    EXPECT_EQ(exported(), QStringList{QStringLiteral("Letter - PNG - Page 1.png")});
}

// Regression: closing the interval dialog any way went on with the export.
TEST_F(ExportCommands, ClosingTheOptionsDialogCancels)
{
    auto frame = makeFrame({}, false);
    QPointer<TEditForm> w = frame->NewDocument();
    settle();
    w->Editor->setPlainText(QStringLiteral("Some text."));
    dialogs.answerFile(folder.file(QStringLiteral("Letter - GIFA.gif")), 8);
    w->GraphicInterchangeFormat1Click(); // the scripted dialogs reject the interval dialog
    EXPECT_EQ(dialogs.dialogsShown, std::vector<QString>{QStringLiteral("TfrmInterval")});
    EXPECT_TRUE(exported().isEmpty());
    dialogs.answerFile(folder.file(QStringLiteral("Letter - QZP.qzp")), 9);
    w->TavrelPresentationFileFormatqzp1Click();
    EXPECT_TRUE(exported().isEmpty());
}

// Regression: the text export left the zoom at step 1 when it did not run through.
TEST_F(ExportCommands, TheTextExportRestoresTheZoomOnEveryPath)
{
    auto frame = makeFrame({}, false);
    QPointer<TEditForm> w = frame->NewDocument();
    settle();
    w->setZoomStep(3);
    w->ApplyZoom();
    const std::uint8_t before = w->zoomStep();
    w->ExportTextPdf(8, 12); // cancelled in the dialog
    EXPECT_EQ(w->zoomStep(), before);
    w->Editor->setPlainText(QStringLiteral("f(x) = (a)"));
    dialogs.answerFile(folder.file(QStringLiteral("Letter.pdf")), 2);
    w->ExportTextPdf(8, 12);
    EXPECT_EQ(w->zoomStep(), before);
    EXPECT_TRUE(dialogs.messageTexts().contains(QStringLiteral("Export To PDF Letter.pdf Completed.")));
}

struct ExportCase {
    const char* name;
    const char* file;
    int filterIndex;
    void (TEditForm::*command)();
};

class CloseDuringExport : public ExportCommands, public ::testing::WithParamInterface<ExportCase> {};

// The user closes the document window (or the progress window) at every point the
// export lets events run: nothing crashes, no half-written file stays, and a
// single-file export writes nothing at all.
TEST_P(CloseDuringExport, AtEveryPumpPoint)
{
    const ExportCase& c = GetParam();
    for (int closeAt = 1; closeAt < 60; ++closeAt) {
        auto frame = makeFrame({}, false);
        QPointer<TEditForm> window = frame->NewDocument();
        settle();
        window->Editor->setPlainText(QStringLiteral("A line of text on a page.\n").repeated(120));
        window->Editor->setModified(false);
        int pumps = 0;
        CommandGuard::setPumpObserver([&](QObject& owner) {
            if (&owner != window.data() || ++pumps != closeAt)
                return;
            qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
        });
        dialogs.answerFile(folder.file(QString::fromLatin1(c.file)), c.filterIndex);
        std::invoke(c.command, window); // not ->*: GCC 12's sanitizer checks window as the fixture
        CommandGuard::setPumpObserver({});
        settle();
        const QStringList files = exported();
        for (const QString& f : files)
            QFile::remove(folder.file(f));
        if (pumps < closeAt) {
            EXPECT_TRUE(window);
            EXPECT_FALSE(files.isEmpty());
            break;
        }
        EXPECT_FALSE(window) << c.name << " closed at pump " << closeAt;
        // No temporary or partial file stays; the PDF exists only when every page was
        // made before the window went.
        if (std::string_view(c.name) == "Pdf") {
            EXPECT_TRUE(files.isEmpty() || files == QStringList{QString::fromLatin1(c.file)})
                << c.name << " closed at pump " << closeAt;
        }
        EXPECT_FALSE(frmExport->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exports, CloseDuringExport,
    ::testing::Values(ExportCase{"Pdf", "Letter - PDF.pdf", 1, &TEditForm::PortableDocumentFormat1Click},
                      ExportCase{"Bitmap", "Letter - BMP.bmp", 3, &TEditForm::WindowsBitmap1Click}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

} // namespace
