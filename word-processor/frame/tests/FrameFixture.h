#pragma once
// A frame over a temporary program folder holding a default options record, with
// every modal question answered by script.
#include "ApplicationForms.h"
#include "MDIEdit.h"
#include "MDIFrame.h"
#include "OptionsRecord.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <gtest/gtest.h>
#include <memory>

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OptionsRecord record;
        record.DefaultFontName = QStringLiteral("Arial");
        record.DefaultFontSize = 12;
        record.DocumentFolder = folder.path();
        record.InitialZoomStep = 3;
        record.TopMargin = record.RightMargin = record.BottomMargin = record.LeftMargin = 20;
        folder.write(QStringLiteral("Quillsett.bin"), encodeOptionsRecord(record));
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Shows a frame and lets its first showing run. `newOnFirstShow` false gives a
    // frame without any document window.
    std::unique_ptr<TFrameForm> makeFrame(const QStringList& arguments = {}, bool newOnFirstShow = true)
    {
        auto frame = std::make_unique<TFrameForm>(arguments);
        frame->NewOnFirstShow = newOnFirstShow;
        frame->show();
        settle();
        return frame;
    }

    static QStringList tabCaptions(const TFrameForm& frame)
    {
        QStringList captions;
        for (int i = 0; i < frame.mdiChildrenTabs()->count(); ++i)
            captions << frame.mdiChildrenTabs()->tabText(i);
        return captions;
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        folder.write(name, bytes);
        return folder.file(name);
    }

    testing_support::TempProgramFolder folder;
    testing_support::ScriptedDialogs dialogs;
};

// A frame without documents and with the long-lived forms made as at start-up.
class FrameWithFormsTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        folder.write(QStringLiteral("QuillFileList.dat"), QByteArray());
        folder.write(QStringLiteral("QuillTextPhrasesList.dat"), QByteArray());
        frame = makeFrame({}, false);
        forms.createAll(frame.get());
    }
    void TearDown() override
    {
        forms.destroyAll();
        frame.reset();
    }
    std::unique_ptr<TFrameForm> frame;
    ApplicationForms forms;
};
