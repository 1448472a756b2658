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
// document's edits. The parts take() gives may be assembled on any one thread
// (PageLayout does so where it first lays them out).

#include <QFont>
#include <QPointer>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrameFormat>
#include <QTextListFormat>
#include <QTextOption>
#include <QUrl>
#include <QVariant>
#include <chrono>
#include <memory>
#include <vector>

namespace platform {

// What a finished copy holds, until assemble() puts it together.
struct CopiedDocument {
    std::vector<QTextDocumentFragment> slices;
    // Per paragraph of the document, in order: the list it belongs to (the source's
    // list object index), or -1. Each slice makes lists of its own; the paragraphs of
    // one list are put back into one.
    std::vector<int> lists;
    QTextBlockFormat firstBlockFormat;
    QTextCharFormat firstCharFormat;
    QTextListFormat firstListFormat;
    std::vector<std::pair<QUrl, QVariant>> images;
    QFont defaultFont;
    QTextOption defaultTextOption;
    qreal indentWidth = 40;
    QSizeF pageSize;
    QTextFrameFormat rootFrameFormat;
    QString title, url, defaultStyleSheet;
    QUrl baseUrl;
    int length = 0; // in control positions

    // The document, made on the calling thread; the parts are used up.
    std::unique_ptr<QTextDocument> assemble();
};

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
    std::unique_ptr<CopiedDocument> take();

private:
    void restart();
    int nextCut(int from, int characters) const;

    QPointer<const QTextDocument> document_;
    QMetaObject::Connection edits_;
    std::unique_ptr<CopiedDocument> copy_;
    std::vector<QString> imageNames_;
    int copied_ = 0; // where the next slice starts
    int lastSlice_ = 0;
    bool complete_ = false;
    bool edited_ = false;
    int restarts_ = 0;
    double nanosecondsPerCharacter_ = 0;
};

} // namespace platform
