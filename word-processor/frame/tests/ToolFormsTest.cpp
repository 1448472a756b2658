#include "ApplicationForms.h"
#include "FrameFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>

namespace {

using ToolForms = FrameTest;

// The table editor and the character art are the start-up forms themselves, and the
// art window writes the frame's own flag, which the art command reads.
TEST_F(ToolForms, TableEditorAndArtLiveAmongTheStartUpForms)
{
    auto frame = makeFrame({}, false);
    FrameForm = frame.get();
    ApplicationForms forms;
    forms.createAll(frame.get());
    ASSERT_TRUE(DllForms);
    ASSERT_TRUE(frmCreativeArt);
    EXPECT_EQ(DllForms->parentWidget(), frame.get());
    EXPECT_EQ(frmCreativeArt->ArtInsertRequested, &frame->ArtInsertRequested);

    frmCreativeArt->show();
    settle();
    frmCreativeArt->RbButton2->click(); // "Insert"
    EXPECT_TRUE(frame->ArtInsertRequested);
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/x-emf")));

    DllForms->show();
    settle();
    DllForms->btnEmf->click(); // "Metafile"
    EXPECT_TRUE(DllForms->InsertRequested);
    forms.destroyAll();
    FrameForm = nullptr;
}

} // namespace
