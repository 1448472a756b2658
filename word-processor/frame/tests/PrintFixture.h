#pragma once
// A frame with the long-lived forms, as the program makes them, for the print and
// print preview commands: the print dialogs answered by script, the program's own
// dialogs played by handlers, and every print going to a PDF file of the test's.
#include "ApplicationForms.h"
#include "FrameFixture.h"
#include "PdfCheck.h"

#include "platform/printing/ApplicationPrinter.h"
#include "platform/printing/PagePreview.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/richtext/RichTextProperties.h"

#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <deque>
#include <map>

// Answers the print dialogs from a queue (none left: cancelled) and records each
// showing with the printer's page as the dialog found it.
class ScriptedPrintDialogs : public platform::PrintDialogs {
public:
    ScriptedPrintDialogs() { setInstance(this); }
    ~ScriptedPrintDialogs() override { setInstance(nullptr); }

    struct Shown {
        platform::PrintRange preset;
        bool selectionOffered;
        QPageLayout page;
        int resolution;
    };
    std::deque<std::optional<platform::PrintRange>> answers;
    std::vector<Shown> shown;
    int setups = 0;

    std::optional<platform::PrintRange> print(QPrinter& printer, platform::PrintRange preset, bool selectionOffered) override
    {
        shown.push_back({preset, selectionOffered, printer.pageLayout(), printer.resolution()});
        if (answers.empty())
            return std::nullopt;
        const std::optional<platform::PrintRange> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool printerSetup(QPrinter&) override
    {
        ++setups;
        return false;
    }
};

// The program's own modal windows: a handler by the window's object name plays the
// user's part and gives the result; other windows are not shown (rejected).
class PlayedDialogs : public testing_support::ScriptedDialogs {
public:
    std::map<QString, std::function<int(QDialog&)>> play;

    int execDialog(QDialog& dialog) override
    {
        ScriptedDialogs::execDialog(dialog);
        const auto handler = play.find(dialog.objectName());
        return handler == play.end() ? 0 : handler->second(dialog);
    }
};

class PrintFrameTest : public FrameTest {
protected:
    void TearDown() override
    {
        forms.destroyAll();
        frame.reset();
        platform::ApplicationPrinter::instance().setPdfOutput(QString());
        FrameTest::TearDown();
    }

    // The frame with its forms and one new document window, as the program starts.
    TEditForm* start()
    {
        frame = std::make_unique<TFrameForm>();
        frame->NewOnFirstShow = true;
        forms.createAll(frame.get());
        frame->show();
        settle();
        return frame->activeDocument();
    }

    // Every print from now on goes to a new PDF file, whose path this returns.
    QString printToPdf()
    {
        const QString path = folder.file(QStringLiteral("print-%1.pdf").arg(++pdfs_));
        platform::ApplicationPrinter::instance().setPdfOutput(path);
        return path;
    }

    // `pages` pages, each starting with a hard page break before "Text of page N".
    static void fillPages(TEditForm& window, int pages, int linesPerPage = 5)
    {
        window.Editor->clear();
        QTextCursor cursor(window.Editor->document());
        for (int page = 1; page <= pages; ++page) {
            QTextBlockFormat block;
            if (page > 1) {
                platform::setHardPageBreak(block, true);
                cursor.insertBlock(block);
            } else {
                cursor.setBlockFormat(block);
            }
            cursor.insertText(QStringLiteral("Text of page %1").arg(page));
            QTextBlockFormat plain;
            for (int line = 1; line <= linesPerPage; ++line) {
                cursor.insertBlock(plain);
                cursor.insertText(QStringLiteral("line %1 of page %2").arg(line).arg(page));
            }
        }
    }

    PlayedDialogs played; // made after the fixture's own, so it answers
    ScriptedPrintDialogs printDialogs;
    std::unique_ptr<TFrameForm> frame;
    ApplicationForms forms;

private:
    int pdfs_ = 0;
};
