#pragma once
// The contact store: one SQLite file of contacts and an in-memory cursor over them in
// store order (an explicit order column; a new record goes where it was inserted).
//
// Guarantees:
// - every post or delete is one transaction, committed before the call returns, so a
//   program that dies loses no posted contact;
// - a run that posts nothing leaves the file's bytes and time untouched; a missing file
//   (and its folder) is created by the first post;
// - a file that is not a contact store, or is damaged, is reported by open() and never
//   written: the store stays closed and every change fails.
// Left to the caller: showing errors, and settling a pending insert or edit.

#include "Result.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <iterator>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace address_book {

enum class FieldType { String, SmallInt, Integer, Word, Boolean, Float, Currency, Bcd, Date, Time, DateTime, AutoInc, Blob };

struct FieldDef {
    QString name;
    FieldType type;
    int size = 0; // characters, for strings
    bool required = false;
    bool readOnly = false;
};

// Field positions; the exporters and the importer rely on them.
enum ContactField {
    Contact_Number, Name, Surname, Email, Internet_Contact, Street_Address, City, Postal_Code,
    Country, Phone, Fax, Cell, WebPage, Notes, Contact_Image, ContactFieldCount
};

constexpr int kFirstTextField = Name;
constexpr int kLastTextField = WebPage;
constexpr int kTextFieldCount = kLastTextField - kFirstTextField + 1;

const QList<FieldDef>& contactFields();

// The twelve texts of a contact (Name .. WebPage, by field) back to back in one
// string: one allocation a contact instead of twelve, so a large store takes a small
// multiple of its file's size. Copies share the string.
class ContactTexts {
public:
    QStringView operator[](int field) const
    {
        const size_t i = size_t(field - kFirstTextField);
        const quint32 begin = i == 0 ? 0 : ends_[i - 1];
        return QStringView(packed_).sliced(begin, ends_[i] - begin);
    }
    void set(int field, QStringView value);
    // All twelve at once, in field order.
    void assign(const std::array<QStringView, kTextFieldCount>& values);
    void assignUtf8(const std::array<QByteArrayView, kTextFieldCount>& values);
    bool operator==(const ContactTexts& other) const { return ends_ == other.ends_ && packed_ == other.packed_; }

private:
    QString packed_;
    std::array<quint32, kTextFieldCount> ends_{};
};

struct ContactRecord {
    qint64 number = 0;  // 0 until posted
    ContactTexts text;  // Name .. WebPage
    QByteArray notes;   // RTF stream of the notes box
    QByteArray image;   // BMP file image

    QString field(int index) const; // text of any field (number as decimal)
    void setText(int field, QStringView value) { text.set(field, value); }
    QStringView textOf(int field) const { return text[field]; }
    bool operator==(const ContactRecord&) const = default;
};

class ContactStore {
public:
    enum class State { Inactive, Browse, Insert, Edit };

    ContactStore();
    ~ContactStore();
    ContactStore(const ContactStore&) = delete;
    ContactStore& operator=(const ContactStore&) = delete;

    // Loads the store from the file; a missing file gives an empty store that the
    // first post creates. A failure leaves the store closed (Inactive).
    platform::Status open(const QString& path);
    void close();
    const QString& fileName() const { return path_; }
    bool isOpen() const { return state_ != State::Inactive; }
    State state() const { return state_; }

    const QList<FieldDef>& fields() const { return contactFields(); }

    // The records in store order.
    int count() const { return int(records_.size()); }
    const ContactRecord& at(int index) const { return records_[size_t(index)]; }
    const std::vector<ContactRecord>& records() const { return records_; }
    int indexOfNumber(qint64 number) const;

    // The cursor. -1 when the store is empty.
    int current() const { return current_; }
    void setCurrent(int index);
    void first() { setCurrent(0); }
    void last() { setCurrent(count() - 1); }
    // Past the last record, as a walk to the end leaves it: an insert then appends.
    void toEnd() { setCurrent(count() - 1); eof_ = true; }
    bool eof() const { return eof_; }

    // The first record, in store order, whose field matches; -1 when none. Matching
    // makes the record current.
    enum class Match { Exact, PrefixIgnoringCase };
    int locate(int field, const QString& value, Match match);

    // Insert: a new empty record at the current position. Edit: the current record.
    platform::Status insert();
    platform::Status edit();
    ContactRecord& buffer() { return buffer_; }
    const ContactRecord& buffer() const { return buffer_; }
    void setField(int field, QStringView value);
    void setNotes(const QByteArray& notes);
    void setImage(const QByteArray& image);
    bool bufferModified() const { return bufferModified_; }
    platform::Status post();
    void cancel();
    // A pending insert or edit left open: a modified record is posted, an
    // unmodified one dropped.
    platform::Status settle();

    platform::Status deleteCurrent();
    platform::Status deleteNumber(qint64 number);

    // All records posted in one transaction at the current position, as inserts one
    // after another there place them (each goes before the one posted before it);
    // when any fails none is kept.
    platform::Status insertBatch(const std::vector<ContactRecord>& batch);
    // The same for `total` records that `next` gives one at a time, so a batch need
    // not be held twice; a failure of `next` keeps none either.
    using RecordSource = std::function<platform::Status(ContactRecord& record)>;
    platform::Status insertBatch(qsizetype total, const RecordSource& next);

    // The printing filter: only these contact numbers are in the view.
    void setFilter(const QSet<qint64>& numbers) { filter_ = numbers; }
    void clearFilter() { filter_.reset(); }
    bool filtered() const { return filter_.has_value(); }
    std::vector<ContactRecord> view() const;

    static QString closedError();
    // Why the store is closed: what open() reported, or closedError().
    QString unavailableError() const { return openError_.isEmpty() ? closedError() : openError_; }

private:
    platform::Status ensureDatabase();
    platform::Status exec(const char* sql);
    platform::Status writeRecord(sqlite3_stmt* statement, ContactRecord& record, double order, bool isNew);
    platform::Status renumber(int holeAt, int hole);
    platform::Status insertBatchOrUpdate(ContactRecord& record, bool isNew);
    std::vector<double> ordersForInsertAt(int index, int k) const;
    platform::Status fail(const QString& what) const;
    static void cutToSizes(ContactRecord& record);

    QString path_;
    QString openError_;
    sqlite3* db_ = nullptr;
    State state_ = State::Inactive;
    std::vector<ContactRecord> records_;
    std::vector<double> orders_; // parallel to records_
    int current_ = -1;
    bool eof_ = false;
    ContactRecord buffer_;
    bool bufferModified_ = false;
    int insertAt_ = 0;
    std::optional<QSet<qint64>> filter_;
};

} // namespace address_book
