#pragma once
// A copy of a rich-text document taken on the document's thread a slice at a time, so
// that a long document is copied without one long stop of that thread: each
// copyMore() copies the next stretch of whole paragraphs and tables and returns, and
// an edit of the document meanwhile starts the copy again from its beginning. The
// finished copy is the document as it stood when its last slice was taken: text,
// formats, lists, tables, pictures and the document's defaults, as
// QTextDocument::clone() gives them (and the first paragraph's format also when that
// paragraph is empty, which clone() drops).
//
// Threads: make it, call copyMore() and take() on the document's thread, between the
// document's edits. The copy take() gives belongs to no thread (see PageLayout).

#include <QPointer>
#include <QTextDocument>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

class QTextList;

namespace platform {

class SlicedDocumentCopy {
public:
    explicit SlicedDocumentCopy(const QTextDocument& document);
    ~SlicedDocumentCopy();
    SlicedDocumentCopy(const SlicedDocumentCopy&) = delete;
    SlicedDocumentCopy& operator=(const SlicedDocumentCopy&) = delete;

    // Copies about `characters` more (at least one paragraph or table). True once the
    // copy is whole. False for good when the document is gone.
    bool copyMore(int characters);
    // The same, sized to take about `budget`, from how long the slices so far took.
    bool copyFor(std::chrono::microseconds budget);
    bool complete() const;
    // How often an edit started the copy again.
    int restarts() const { return restarts_; }

    // The whole copy (once complete()); the copier starts again afterwards.
    std::unique_ptr<QTextDocument> take();

private:
    void restart();
    int nextCut(int from, int characters) const;
    void joinLists(int firstBlock);

    QPointer<const QTextDocument> document_;
    QMetaObject::Connection edits_;
    std::unique_ptr<QTextDocument> copy_;
    std::vector<QString> imageNames_;
    // The source's list (object index) of each paragraph copied, or -1: each slice makes
    // lists of its own, and the paragraphs of one list go back into one.
    std::vector<int> lists_;
    std::map<int, QTextList*> joined_;
    int copied_ = 0; // where the next slice starts
    int lastSlice_ = 0;
    bool complete_ = false;
    bool edited_ = false;
    int restarts_ = 0;
    double nanosecondsPerCharacter_ = 0;
};

} // namespace platform
