#pragma once
// TFormSelectorForm: one labelled page picture for each open document window of the
// frame; a click brings that document to the front. Made and freed for one showing.
// Thumbnails hold guarded pointers: building them lets events run, and a window
// closed meanwhile is skipped, or its thumbnail does nothing.
#include "platform/core/Result.h"

#include <QDialog>
#include <QPointer>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class ToolHost;

class SelectorThumbnail : public QWidget {
public:
    SelectorThumbnail(QWidget* document, const QImage& picture, QWidget* parent);
    QWidget* document() const { return document_; }
    const QImage& picture() const { return picture_; }
    std::function<void(SelectorThumbnail*)> clicked;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<QWidget> document_;
    QImage picture_;
};

class TFormSelectorForm : public QDialog {
public:
    explicit TFormSelectorForm(QWidget* parent = nullptr);
    ~TFormSelectorForm() override;

    // Makes one selector for `container`, fills and shows it modally, and frees it.
    static int ShowDocumentSelector(QWidget* container);

    platform::Status SetContainer(QWidget* container);
    void BuildThumbnails();
    SelectorThumbnail* AddThumbnail(QWidget* document, const QImage& picture);
    void ThumbnailClick(SelectorThumbnail* sender);

    // The page picture of document number `number` (from 1) captioned `caption`.
    static QImage thumbnailPicture(int number, const QString& caption);
    static QImage blankPage();

    QList<SelectorThumbnail*> thumbnails() const;

    QScrollArea* thumbScroller = nullptr;
    QPushButton* btnClose = nullptr;

private:
    ToolHost* container_ = nullptr;
    QHBoxLayout* strip_ = nullptr;
};
