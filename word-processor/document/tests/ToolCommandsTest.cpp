#include "FakeHost.h"
#include "TestSupport.h"

#include "CharMaps.h"
#include "CreativeArt.h"
#include "CustomTextPhrases.h"
#include "DllFormU.h"
#include "EmotIcons.h"
#include "EquationBuilder.h"
#include "PageDividers.h"
#include "ToolWindows.h"

#include "platform/richedit/RichEdit.h"
#include "platform/richtext/Formats.h"
#include "platform/richtext/RichTextProperties.h"

#include <QApplication>
#include <QClipboard>
#include <QFontComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

class ToolHostStub : public FakeHost {
public:
    ToolWindows tools;
    ToolWindows* toolWindows() override { return &tools; }
};

class ToolCommands : public testing::Test {
protected:
    void SetUp() override
    {
        folder.write("QuillTextPhrasesList.dat", "Kind regards\r\n");
        tools.equationBuilder = new TfrmEBuilder(&host.window);
        tools.emoticons = new TfrmEmoticons(&host.window);
        tools.dividers = new TfrmPageDividers(&host.window);
        tools.phrases = new TfrmCustomText(&host.window);
        tools.characterMap = new TDLLForm(&host.window);
        tools.isSymbolFont = [](const QString& face) { return face == "Symbol"; };
        tools.tableEditor = new TDllForms(&host.window);
        tools.characterArt = new TfrmCreativeArt(&host.window);
        tools.characterArt->ArtInsertRequested = &artFlag;
        tools.artInsertRequested = &artFlag;
        window = host.makeWindow();
        window->Editor->setPlainText("first line\nsecond line\nthird line");
        window->Editor->setSelection(0, 0);
        QApplication::clipboard()->setText("the user's clipboard");
    }
    int images() const
    {
        int count = 0;
        for (QTextBlock b = window->Editor->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                count += it.fragment().charFormat().isImageFormat();
        return count;
    }
    platform::ParaAlignment alignment() const { return window->Editor->paraAttributes().alignment; }

    testing_support::TempProgramFolder folder;
    bool artFlag = false; // the frame's ArtInsertRequested
    testing_support::ScriptedDialogs dialogs;
    ToolHostStub host;
    ToolWindows& tools = host.tools;
    TEditForm* window = nullptr;
};

struct CommandCase {
    const char* name;
    void (TEditForm::*command)();
    std::function<void(QDialog&)> user;
    QString insertedText; // what the first line starts with afterwards
    int insertedImages;
    bool centred;
};

class ToolCommandRoads : public ToolCommands, public testing::WithParamInterface<CommandCase> {};

TEST_P(ToolCommandRoads, PasteExactlyWhatTheToolReports)
{
    const CommandCase& c = GetParam();
    dialogs.inDialog = c.user;
    // Not (window->*c.command)(): for a member pointer applied to a fixture member, GCC
    // 12's sanitizer checks the pointed-to window as if it were the fixture and stops
    // every row; std::invoke makes the same call unchecked by that fault.
    std::invoke(c.command, window);
    EXPECT_TRUE(window->Editor->toPlainText().startsWith(c.insertedText + QString(c.insertedImages, QChar::ObjectReplacementCharacter)
                                                         + "first line"))
        << window->Editor->toPlainText().left(80).toStdString();
    EXPECT_EQ(images(), c.insertedImages);
    EXPECT_EQ(alignment() == platform::ParaAlignment::Center, c.centred);
    // The picker, table and art flags are down after every showing.
    EXPECT_FALSE(tools.emoticons->InsertRequested);
    EXPECT_FALSE(tools.dividers->InsertRequested);
    EXPECT_FALSE(tools.tableEditor->InsertRequested);
    EXPECT_FALSE(artFlag);
}

template <class Form>
std::function<void(QDialog&)> as(std::function<void(Form&)> user)
{
    return [user](QDialog& d) { user(static_cast<Form&>(d)); };
}

const auto closeTool = [](QDialog& d) { d.reject(); };

// The art window draws its picture when it is first shown.
void insertArt(TfrmCreativeArt& art)
{
    art.Screen = art::ScreenMetrics{1280, 1024, 338, 270};
    art.show();
    QApplication::processEvents();
    art.RbButton2->click();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ToolCommandRoads,
    testing::Values(
        CommandCase{"EmoticonClicked", &TEditForm::EmotionalIcons1Click, as<TfrmEmoticons>([](auto& f) { f.click(2); }), "", 1, false},
        CommandCase{"EmoticonClosed", &TEditForm::EmotionalIcons1Click, closeTool, "", 0, false},
        CommandCase{"DividerPicture", &TEditForm::ParagraphDivider1Click, as<TfrmPageDividers>([](auto& f) { f.click(13); }), "", 1, true},
        CommandCase{"DividerAsterisks", &TEditForm::ParagraphDivider1Click, as<TfrmPageDividers>([](auto& f) { f.click(21); }),
                    QString(65, u'*'), 0, true},
        CommandCase{"DividerClosed", &TEditForm::ParagraphDivider1Click, closeTool, "", 0, false},
        CommandCase{"PhraseInserted", &TEditForm::CustomTextPhrases1Click, as<TfrmCustomText>([](auto& f) {
                        f.ListBox1->setCurrentRow(0);
                        f.btnOpenClick();
                    }), "Kind regards", 0, false},
        CommandCase{"PhrasesClosed", &TEditForm::CustomTextPhrases1Click, closeTool, "", 0, false},
        CommandCase{"EquationAsText", &TEditForm::FromEquationBuilder1Click, as<TfrmEBuilder>([](auto& f) {
                        f.FormShow();
                        f.EQBuilder->insertPlainText("x+y");
                        f.btnInsertTextClick();
                    }), "x+y", 0, false},
        CommandCase{"EquationAsImage", &TEditForm::FromEquationBuilder1Click, as<TfrmEBuilder>([](auto& f) {
                        f.FormShow();
                        f.EQBuilder->setPlainText("x+y");
                        f.btnInsertImageClick();
                    }), "", 1, false},
        // Regression: an empty formula pasted the user's own clipboard content.
        CommandCase{"EquationEmptyAsText", &TEditForm::FromEquationBuilder1Click, as<TfrmEBuilder>([](auto& f) {
                        f.FormShow();
                        f.EQBuilder->clear();
                        f.btnInsertTextClick();
                    }), "", 0, false},
        // A flag left over from an earlier showing is cleared by the builder's showing,
        // and Close pastes nothing.
        CommandCase{"EquationClosed", &TEditForm::FromEquationBuilder1Click, as<TfrmEBuilder>([](auto& f) {
                        f.InsertAsTextRequested = true;
                        f.FormShow();
                        f.reject();
                    }), "", 0, false},
        CommandCase{"CharacterMapClosed", &TEditForm::Character1Click, closeTool, "", 0, false},
        CommandCase{"TableAsBitmap", &TEditForm::btnTableClick, as<TDllForms>([](auto& f) {
                        f.show(); // the bitmap is of the cells in view
                        QApplication::processEvents();
                        f.btnInsert->click();
                    }), "", 1, false},
        CommandCase{"TableAsMetafile", &TEditForm::btnTableClick, as<TDllForms>([](auto& f) { f.btnEmf->click(); }), "", 1, false},
        CommandCase{"TableClosed", &TEditForm::btnTableClick, as<TDllForms>([](auto& f) { f.RbButton7->click(); }), "", 0, false},
        CommandCase{"ArtInserted", &TEditForm::CreativeCharacters1Click, as<TfrmCreativeArt>(insertArt), "", 1, false},
        CommandCase{"ArtClosed", &TEditForm::CreativeCharacters1Click, closeTool, "", 0, false}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// The table editor's close box leaves its flag as it was; a flag left from the
// insert before must not paste the table a second time.
TEST_F(ToolCommands, TableCloseBoxAfterAnInsertPastesNothing)
{
    dialogs.inDialog = as<TDllForms>([](TDllForms& f) { f.btnEmf->click(); });
    window->btnTableClick();
    ASSERT_EQ(images(), 1);
    dialogs.inDialog = [](QDialog& d) { d.close(); };
    window->btnTableClick();
    EXPECT_EQ(images(), 1);
    EXPECT_EQ(dialogs.dialogsShown.size(), 2u);
}

// The table's metafile reaches the document as the metafile, not as the image that
// travels beside it.
TEST_F(ToolCommands, TableMetafileIsPastedAsItsMetafile)
{
    dialogs.inDialog = as<TDllForms>([](TDllForms& f) { f.btnEmf->click(); });
    window->btnTableClick();
    QTextCursor c(window->Editor->document());
    c.setPosition(1);
    const QTextImageFormat picture = c.charFormat().toImageFormat();
    ASSERT_TRUE(picture.isValid());
    EXPECT_EQ(picture.intProperty(platform::RichTextProperty::PictureType), int(platform::PictureType::Emf));
    EXPECT_TRUE(picture.property(platform::RichTextProperty::PictureData).toByteArray().startsWith(QByteArray("\x01\0\0\0", 4)));
}

// The same for the art window, whose flag lives on the frame.
TEST_F(ToolCommands, ArtFlagLeftSetElsewhereIsClearedAndPastesOnce)
{
    dialogs.inDialog = as<TfrmCreativeArt>(insertArt);
    window->CreativeCharacters1Click();
    ASSERT_EQ(images(), 1);
    dialogs.inDialog = [this](QDialog& d) {
        EXPECT_FALSE(artFlag);
        d.close();
    };
    window->CreativeCharacters1Click();
    EXPECT_EQ(images(), 1);
}

TEST_F(ToolCommands, CharacterMapCharacterTakesTheMapsFaceAtTheTextsSizeAndColour)
{
    platform::CharAttributes text;
    text.mask = platform::CharAttributes::Face | platform::CharAttributes::Size | platform::CharAttributes::Color;
    text.face = "Liberation Sans";
    text.sizeTwips = 14 * 20;
    text.color = Qt::red;
    window->Editor->setCharAttributes(platform::CharScope::Selection, text);
    dialogs.inDialog = as<TDLLForm>([](TDLLForm& map) {
        EXPECT_EQ(map.FontComboBox1->currentFont().family(), "Liberation Sans"); // the caret's face
        map.FontComboBox1->setCurrentFont(QFont("DejaVu Serif"));
        map.StringGrid1SelectCell(10, 3); // code 70, F
        map.dxButton2Click();
    });
    window->Character1Click();
    EXPECT_TRUE(window->Editor->toPlainText().startsWith("Ffirst"));
    window->Editor->setSelection(0, 1);
    const platform::CharAttributes inserted = window->Editor->charAttributes(platform::CharScope::Selection);
    EXPECT_EQ(inserted.face, "DejaVu Serif");
    EXPECT_EQ(inserted.sizeTwips, 280);
    EXPECT_EQ(inserted.color, QColor(Qt::red));
    EXPECT_EQ(inserted.charset, 1);
}

TEST_F(ToolCommands, EachCommandShowsItsToolOnce)
{
    window->EmotionalIcons1Click();
    window->ParagraphDivider1Click();
    window->FromEquationBuilder1Click();
    EXPECT_EQ(dialogs.dialogsShown.size(), 3u);
}

struct GotoCase {
    const char* name;
    std::optional<QString> answer;
    int caretBefore;
    int caretAfter;
    bool error;
};

class GotoLine : public ToolCommands, public testing::WithParamInterface<GotoCase> {};

TEST_P(GotoLine, MovesToTheStartOfTheLine)
{
    const GotoCase& c = GetParam();
    window->Editor->setSelection(c.caretBefore, 0);
    dialogs.messages.clear();
    dialogs.inputs.push_back(c.answer);
    window->GotoLine1Click();
    EXPECT_EQ(dialogs.inputPrompts.back(), "Goto Line Number? (1-3)");
    EXPECT_EQ(window->Editor->selStart(), c.caretAfter);
    EXPECT_EQ(window->Editor->selLength(), 0);
    EXPECT_EQ(!dialogs.messages.empty(), c.error) << (dialogs.messages.empty() ? "" : dialogs.messages[0].text.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GotoLine,
    testing::Values(GotoCase{"Third", QString("3"), 0, 23, false}, GotoCase{"First", QString("1"), 15, 0, false},
                    GotoCase{"ZeroIsTheCurrentLine", QString("0"), 15, 11, false},
                    GotoCase{"PastTheEnd", QString("99"), 5, 5, false}, GotoCase{"Negative", QString("-2"), 5, 5, false},
                    GotoCase{"NotANumber", QString("two"), 5, 5, true}, GotoCase{"Cancelled", std::nullopt, 5, 5, false}),
    [](const testing::TestParamInfo<GotoCase>& info) { return std::string(info.param.name); });

} // namespace
