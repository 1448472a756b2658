#pragma once
// Template records and their list. A record is 282 bytes on disk: a length byte and
// 25 bytes of category, a length byte and 255 bytes of path, Windows-1252. Lengths
// read from a file are clamped to the capacity, so a damaged record cannot reach
// past its own bytes.
#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

struct TemplateRecord {
    static constexpr int kCategoryCapacity = 25;
    static constexpr int kFileNameCapacity = 255;
    static constexpr int kSize = 1 + kCategoryCapacity + 1 + kFileNameCapacity; // 282

    QString Category;
    QString FileName;

    // Cuts both fields to their capacity, as every record is built.
    static TemplateRecord make(const QString& category, const QString& fileName);

    QByteArray encode() const;
    // `bytes` holds at least kSize bytes.
    static TemplateRecord decode(QByteArrayView bytes);
    // The records of a file; a trailing piece shorter than a record is ignored.
    static QList<TemplateRecord> decodeAll(QByteArrayView bytes);
};

// A singly linked list of record copies, owning its nodes. Indices outside 0 to
// Count - 1 are ignored (Get returns an empty record). Get remembers the node it
// reached last, so walking the list in order costs one step an entry.
class TTypeList {
public:
    TTypeList() = default;
    virtual ~TTypeList();
    TTypeList(const TTypeList&) = delete;
    TTypeList& operator=(const TTypeList&) = delete;

    void Add(const TemplateRecord& record);
    TemplateRecord Get(int index) const;
    void Delete(int index);

    int Count = 0;

private:
    struct Node {
        TemplateRecord record;
        std::unique_ptr<Node> next;
    };
    const Node* nodeAt(int index) const;

    std::unique_ptr<Node> Head;
    Node* tail_ = nullptr;
    mutable const Node* cursor_ = nullptr;
    mutable int cursorIndex_ = -1;
};
