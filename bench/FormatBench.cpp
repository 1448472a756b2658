// The selection sync on a 300-page document as the caret moves through it (every
// caret key runs it), and Replace All of a common word from 1,000 to 100,000 matches.
#include "BenchMain.h"
#include "MDIEdit.h"
#include "../word-processor/document/tests/FakeHost.h"

#include "TestSupport.h"
#include "platform/richedit/RichEditFindDialog.h"

#include <QApplication>
#include <QTextCursor>
#include <benchmark/benchmark.h>

namespace {

// Paragraphs of about four lines, every one with a bold word, an italic run and a
// larger heading word, and ten times the word "the".
void fillDocument(QTextDocument& doc, int paragraphs)
{
    QTextCursor c(&doc);
    QTextCharFormat plain, bold, italic, large;
    bold.setFontWeight(QFont::Bold);
    italic.setFontItalic(true);
    large.setFontPointSize(16);
    // One edit: a window's handlers run once, not after every insertion.
    c.beginEditBlock();
    for (int i = 0; i < paragraphs; ++i) {
        if (i)
            c.insertBlock();
        c.insertText(QStringLiteral("The section %1 ").arg(i), large);
        c.insertText(QStringLiteral("the report says the figures of the year are "), plain);
        c.insertText(QStringLiteral("above the plan"), bold);
        c.insertText(QStringLiteral(" and the costs of the work stay "), plain);
        c.insertText(QStringLiteral("below the line that the board set"), italic);
        c.insertText(QStringLiteral(" for the quarter, so nothing changes."), plain);
    }
    c.endEditBlock();
}

// About 300 A4 pages of 12-point text.
constexpr int kParagraphsOf300Pages = 2400;

void BM_SelectionSyncCaretMove(benchmark::State& state)
{
    testing_support::TempProgramFolder folder;
    testing_support::ScriptedDialogs dialogs;
    FakeHost host;
    TEditForm* w = host.makeWindow();
    fillDocument(*w->Editor->document(), kParagraphsOf300Pages);
    w->resize(1200, 900);
    w->show();
    QApplication::processEvents();
    QTextCursor c = w->Editor->textCursor();
    c.movePosition(QTextCursor::Start);
    for (auto _ : state) {
        // One caret key: the move, the selection sync it sets off, the status bar.
        if (!c.movePosition(QTextCursor::NextWord))
            c.movePosition(QTextCursor::Start);
        w->Editor->setTextCursor(c);
    }
    state.counters["paragraphs"] = kParagraphsOf300Pages;
    state.counters["characters"] = w->Editor->length();
}
BENCHMARK(BM_SelectionSyncCaretMove)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The sync without the move's own work: the format controls alone, and the whole
// sync with its status-bar refresh.
void BM_SelectionSync(benchmark::State& state)
{
    const bool withStatusBar = state.range(0) != 0;
    testing_support::TempProgramFolder folder;
    testing_support::ScriptedDialogs dialogs;
    FakeHost host;
    TEditForm* w = host.makeWindow();
    fillDocument(*w->Editor->document(), kParagraphsOf300Pages);
    w->Editor->setSelection(w->Editor->length() / 2, 0);
    for (auto _ : state) {
        if (withStatusBar)
            w->EditorSelectionChange();
        else
            w->syncFormatControls();
    }
    state.SetLabel(withStatusBar ? "with the status bar" : "format controls");
}
BENCHMARK(BM_SelectionSync)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReplaceAll(benchmark::State& state)
{
    const int matches = int(state.range(0));
    platform::RichEdit editor;
    auto* dialog = editor.showReplaceDialog(QStringLiteral("the"), QStringLiteral("THE"));
    dialog->setOptions(platform::FindOption::WholeWord);
    dialog->hide();
    int replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.clear();
        fillDocument(*editor.document(), matches / 10);
        editor.setSelection(0, 0);
        state.ResumeTiming();
        replaced = dialog->replaceAll();
    }
    if (replaced != matches)
        state.SkipWithError("not every match was replaced");
    state.counters["matches"] = matches;
    state.counters["perReplacement"] =
        benchmark::Counter(double(matches), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReplaceAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
