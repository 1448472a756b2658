#include "ContactStore.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <QStringDecoder>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>

using platform::Status;

namespace address_book {
namespace {

// Marks our files apart from any other SQLite database ("CTVO").
constexpr int kApplicationId = 0x43545654;
constexpr int kSchemaVersion = 1;

const char* const kColumns =
    "Contact_Number, StoreOrder, Name, Surname, Email, Internet_Contact, Street_Address, City, "
    "Postal_Code, Country, Phone, Fax, Cell, WebPage, Notes, Contact_Image";

const char* const kSchema =
    "CREATE TABLE Contacts ("
    " Contact_Number INTEGER PRIMARY KEY AUTOINCREMENT,"
    " StoreOrder REAL NOT NULL,"
    " Name TEXT NOT NULL DEFAULT '', Surname TEXT NOT NULL DEFAULT '', Email TEXT NOT NULL DEFAULT '',"
    " Internet_Contact TEXT NOT NULL DEFAULT '', Street_Address TEXT NOT NULL DEFAULT '',"
    " City TEXT NOT NULL DEFAULT '', Postal_Code TEXT NOT NULL DEFAULT '', Country TEXT NOT NULL DEFAULT '',"
    " Phone TEXT NOT NULL DEFAULT '', Fax TEXT NOT NULL DEFAULT '', Cell TEXT NOT NULL DEFAULT '',"
    " WebPage TEXT NOT NULL DEFAULT '', Notes BLOB, Contact_Image BLOB);"
    "PRAGMA application_id = 1129600596;" // kApplicationId
    "PRAGMA user_version = 1;";

const char* const kInsertSql =
    "INSERT INTO Contacts (StoreOrder, Name, Surname, Email, Internet_Contact, Street_Address, City,"
    " Postal_Code, Country, Phone, Fax, Cell, WebPage, Notes, Contact_Image)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)";
const char* const kUpdateSql =
    "UPDATE Contacts SET StoreOrder = ?1, Name = ?2, Surname = ?3, Email = ?4, Internet_Contact = ?5,"
    " Street_Address = ?6, City = ?7, Postal_Code = ?8, Country = ?9, Phone = ?10, Fax = ?11, Cell = ?12,"
    " WebPage = ?13, Notes = ?14, Contact_Image = ?15 WHERE Contact_Number = ?16";

// One prepared statement, finalized on every path.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    bool ok() const { return rc_ == SQLITE_OK && stmt_; }
    sqlite3_stmt* get() const { return stmt_; }
    int step() { return sqlite3_step(stmt_); }
    QString text(int col) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt_, col)) : QString();
    }
    // Valid until the next step.
    QByteArrayView utf8(int col) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? QByteArrayView(p, sqlite3_column_bytes(stmt_, col)) : QByteArrayView();
    }
    QByteArray blob(int col) const
    {
        const void* p = sqlite3_column_blob(stmt_, col);
        return p ? QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(stmt_, col)) : QByteArray();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

void bindText(sqlite3_stmt* st, int i, QStringView s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void bindBlob(sqlite3_stmt* st, int i, const QByteArray& b)
{
    if (b.isEmpty())
        sqlite3_bind_null(st, i);
    else
        sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

QString sqliteError(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

// Why an open database is not a contact store SQLite can read soundly; empty when
// it is one. The first read also rolls a hot journal back on a writable handle.
QString whyNotAStore(sqlite3* db)
{
    Statement id(db, "PRAGMA application_id");
    if (!id.ok() || id.step() != SQLITE_ROW)
        return sqliteError(db);
    if (sqlite3_column_int(id.get(), 0) != kApplicationId)
        return QStringLiteral("not an address book file");
    Statement version(db, "PRAGMA user_version");
    if (!version.ok() || version.step() != SQLITE_ROW || sqlite3_column_int(version.get(), 0) != kSchemaVersion)
        return QStringLiteral("unknown version");
    Statement check(db, "PRAGMA quick_check");
    if (!check.ok() || check.step() != SQLITE_ROW || check.text(0) != QLatin1String("ok"))
        return check.ok() ? check.text(0) : sqliteError(db);
    return QString();
}

// The file's own header names it an SQLite database of this program.
bool hasStoreHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(100);
    return header.size() == 100 && header.startsWith(QByteArrayView("SQLite format 3\0", 16))
        && qFromBigEndian<quint32>(header.constData() + 68) == quint32(kApplicationId);
}

// Rolls back the journal of a run that died while writing (SQLite does so on the
// first read through a writable handle). Only into a file whose header is ours, and
// only once a copy of file and journal rolled back checks out, so a foreign or
// damaged file is never written. Empty when done.
QString rollBackJournal(const QString& path)
{
    if (!hasStoreHeader(path))
        return QStringLiteral("not an address book file");
    const QString journal = path + QStringLiteral("-journal");
    const auto rollBack = [](const QString& file) {
        sqlite3* db = nullptr;
        QString why;
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            why = sqliteError(db);
        else
            why = whyNotAStore(db);
        sqlite3_close_v2(db);
        return why;
    };
    {
        QTemporaryDir scratch;
        const QString copy = scratch.filePath(QStringLiteral("Contavo.cds"));
        if (!scratch.isValid() || !QFile::copy(path, copy) || !QFile::copy(journal, copy + QStringLiteral("-journal")))
            return QStringLiteral("its journal cannot be checked");
        if (const QString why = rollBack(copy); !why.isEmpty())
            return why;
    }
    return rollBack(path);
}

} // namespace

const QList<FieldDef>& contactFields()
{
    static const QList<FieldDef> fields{
        {QStringLiteral("Contact_Number"), FieldType::AutoInc, 0, false, true},
        {QStringLiteral("Name"), FieldType::String, 50},
        {QStringLiteral("Surname"), FieldType::String, 50},
        {QStringLiteral("Email"), FieldType::String, 100},
        {QStringLiteral("Internet_Contact"), FieldType::String, 50},
        {QStringLiteral("Street_Address"), FieldType::String, 50},
        {QStringLiteral("City"), FieldType::String, 50},
        {QStringLiteral("Postal_Code"), FieldType::String, 20},
        {QStringLiteral("Country"), FieldType::String, 50},
        {QStringLiteral("Phone"), FieldType::String, 20},
        {QStringLiteral("Fax"), FieldType::String, 20},
        {QStringLiteral("Cell"), FieldType::String, 20},
        {QStringLiteral("WebPage"), FieldType::String, 100},
        {QStringLiteral("Notes"), FieldType::Blob, 0},
        {QStringLiteral("Contact_Image"), FieldType::Blob, 0},
    };
    return fields;
}

void ContactTexts::set(int field, QStringView value)
{
    std::array<QStringView, kTextFieldCount> values;
    for (int f = kFirstTextField; f <= kLastTextField; ++f)
        values[size_t(f - kFirstTextField)] = (*this)[f];
    values[size_t(field - kFirstTextField)] = value;
    const QString keep = packed_; // the views point into it
    assign(values);
}

void ContactTexts::assign(const std::array<QStringView, kTextFieldCount>& values)
{
    qsizetype total = 0;
    for (QStringView v : values)
        total += v.size();
    QString packed(total, Qt::Uninitialized);
    QChar* out = packed.data();
    quint32 end = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        std::copy(values[i].begin(), values[i].end(), out + end);
        end += quint32(values[i].size());
        ends_[i] = end;
    }
    packed_ = total ? std::move(packed) : QString();
}

void ContactTexts::assignUtf8(const std::array<QByteArrayView, kTextFieldCount>& values)
{
    qsizetype bytes = 0;
    for (QByteArrayView v : values)
        bytes += v.size();
    // A UTF-8 text never has more UTF-16 units than bytes.
    QString packed(bytes, Qt::Uninitialized);
    QChar* const begin = packed.data();
    QChar* out = begin;
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    for (size_t i = 0; i < values.size(); ++i) {
        const QByteArrayView v = values[i];
        if (std::all_of(v.begin(), v.end(), [](char c) { return uchar(c) < 0x80; }))
            out = std::transform(v.begin(), v.end(), out, [](char c) { return QChar(uchar(c)); });
        else
            out = decode.appendToBuffer(out, v);
        ends_[i] = quint32(out - begin);
    }
    packed.truncate(out - begin);
    packed_ = packed.isEmpty() ? QString() : std::move(packed);
}

QString ContactRecord::field(int index) const
{
    if (index == Contact_Number)
        return number ? QString::number(number) : QString();
    if (index >= kFirstTextField && index <= kLastTextField)
        return textOf(index).toString();
    if (index == Notes)
        return QString::fromLatin1(notes);
    return QString::fromLatin1(image);
}

ContactStore::ContactStore() = default;

ContactStore::~ContactStore()
{
    close();
}

QString ContactStore::closedError()
{
    return QStringLiteral("Cannot perform this operation on a closed dataset");
}

Status ContactStore::fail(const QString& what) const
{
    return Status::failure(QStringLiteral("%1: %2").arg(what, sqliteError(db_)));
}

void ContactStore::close()
{
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    records_.clear();
    orders_.clear();
    current_ = -1;
    state_ = State::Inactive;
    filter_.reset();
}

Status ContactStore::open(const QString& path)
{
    close();
    path_ = path;
    openError_.clear();
    if (!QFileInfo::exists(path)) {
        state_ = State::Browse;
        return Status::success();
    }
    // Read through a read-only handle: loading can never change the file.
    sqlite3* ro = nullptr;
    const QByteArray native = QFile::encodeName(path);
    const auto damaged = [&](const QString& why) {
        const QString text = QStringLiteral("%1 is not a contact store or is damaged (%2). It was left as it is.")
                                 .arg(QDir::toNativeSeparators(path), why);
        sqlite3_close_v2(ro);
        records_.clear();
        orders_.clear();
        openError_ = text;
        return Status::failure(text);
    };
    // A journal left by a run that died while writing is rolled back first.
    if (QFileInfo(path + QStringLiteral("-journal")).size() > 0) {
        if (const QString why = rollBackJournal(path); !why.isEmpty())
            return damaged(why);
    }
    if (sqlite3_open_v2(native.constData(), &ro, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return damaged(sqliteError(ro));
    if (const QString why = whyNotAStore(ro); !why.isEmpty())
        return damaged(why);
    {
        const QByteArray sql = QByteArray("SELECT ") + kColumns + " FROM Contacts ORDER BY StoreOrder, Contact_Number";
        Statement select(ro, sql.constData());
        if (!select.ok())
            return damaged(sqliteError(ro));
        int rc;
        while ((rc = select.step()) == SQLITE_ROW) {
            ContactRecord r;
            r.number = sqlite3_column_int64(select.get(), 0);
            orders_.push_back(sqlite3_column_double(select.get(), 1));
            std::array<QByteArrayView, kTextFieldCount> texts;
            for (int f = kFirstTextField; f <= kLastTextField; ++f)
                texts[size_t(f - kFirstTextField)] = select.utf8(f + 1);
            r.text.assignUtf8(texts);
            r.notes = select.blob(Notes + 1);
            r.image = select.blob(Contact_Image + 1);
            records_.push_back(std::move(r));
        }
        if (rc != SQLITE_DONE)
            return damaged(sqliteError(ro));
    }
    sqlite3_close_v2(ro);
    state_ = State::Browse;
    current_ = records_.empty() ? -1 : 0;
    eof_ = false;
    return Status::success();
}

Status ContactStore::exec(const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString text = QString::fromUtf8(err ? err : "unknown error");
        sqlite3_free(err);
        return Status::failure(QStringLiteral("Contact store: %1").arg(text));
    }
    return Status::success();
}

Status ContactStore::ensureDatabase()
{
    if (db_)
        return Status::success();
    const bool existed = QFileInfo::exists(path_);
    if (!existed && !QDir().mkpath(QFileInfo(path_).absolutePath()))
        return Status::failure(QStringLiteral("Cannot create the folder %1")
                                   .arg(QDir::toNativeSeparators(QFileInfo(path_).absolutePath())));
    const QByteArray native = QFile::encodeName(path_);
    // The file was checked by open(); a file that appeared since is not ours to create.
    const int flags = SQLITE_OPEN_READWRITE | (existed ? 0 : SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(native.constData(), &db_, flags, nullptr) != SQLITE_OK) {
        const Status s = fail(QStringLiteral("Cannot open %1").arg(QDir::toNativeSeparators(path_)));
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return s;
    }
    sqlite3_busy_timeout(db_, 2000);
    if (!existed) {
        if (Status s = exec("BEGIN"); !s)
            return s;
        if (Status s = exec(kSchema); !s) {
            (void)exec("ROLLBACK");
            return s;
        }
        if (Status s = exec("COMMIT"); !s)
            return s;
    }
    return Status::success();
}

int ContactStore::indexOfNumber(qint64 number) const
{
    for (size_t i = 0; i < records_.size(); ++i)
        if (records_[i].number == number)
            return int(i);
    return -1;
}

void ContactStore::setCurrent(int index)
{
    eof_ = false;
    current_ = records_.empty() ? -1 : std::clamp(index, 0, count() - 1);
}

int ContactStore::locate(int field, const QString& value, Match match)
{
    const bool isText = field >= kFirstTextField && field <= kLastTextField;
    QString other;
    for (int i = 0; i < count(); ++i) {
        const ContactRecord& r = records_[size_t(i)];
        if (!isText)
            other = r.field(field);
        const QStringView text = isText ? r.textOf(field) : QStringView(other);
        const bool hit = match == Match::Exact ? text == value : text.startsWith(value, Qt::CaseInsensitive);
        if (hit) {
            current_ = i;
            eof_ = false;
            return i;
        }
    }
    return -1;
}

Status ContactStore::insert()
{
    if (!isOpen())
        return Status::failure(closedError());
    if (state_ != State::Browse)
        cancel();
    buffer_ = ContactRecord{};
    bufferModified_ = false;
    insertAt_ = eof_ ? count() : std::max(current_, 0);
    state_ = State::Insert;
    return Status::success();
}

Status ContactStore::edit()
{
    if (!isOpen())
        return Status::failure(closedError());
    if (current_ < 0)
        return Status::failure(QStringLiteral("Cannot modify a read-only dataset"));
    if (state_ != State::Browse)
        cancel();
    buffer_ = records_[size_t(current_)];
    bufferModified_ = false;
    state_ = State::Edit;
    return Status::success();
}

void ContactStore::setField(int field, QStringView value)
{
    if (field < kFirstTextField || field > kLastTextField || buffer_.textOf(field) == value)
        return;
    buffer_.setText(field, value);
    bufferModified_ = true;
}

void ContactStore::setNotes(const QByteArray& notes)
{
    if (buffer_.notes == notes)
        return;
    buffer_.notes = notes;
    bufferModified_ = true;
}

void ContactStore::setImage(const QByteArray& image)
{
    if (buffer_.image == image)
        return;
    buffer_.image = image;
    bufferModified_ = true;
}

void ContactStore::cutToSizes(ContactRecord& record)
{
    for (int f = kFirstTextField; f <= kLastTextField; ++f) {
        const QStringView text = record.textOf(f);
        qsizetype size = contactFields()[f].size;
        if (text.size() <= size)
            continue;
        // On whole characters: a pair of surrogates is one.
        if (text[size - 1].isHighSurrogate() && text[size].isLowSurrogate())
            --size;
        record.setText(f, text.left(size));
    }
}

// k ascending order keys strictly between the neighbours of `index`; empty when the
// gap between them is too narrow to hold them.
std::vector<double> ContactStore::ordersForInsertAt(int index, int k) const
{
    std::vector<double> out;
    out.reserve(size_t(k));
    if (orders_.empty() || index >= count()) {
        const double base = orders_.empty() ? 0.0 : orders_.back();
        for (int i = 1; i <= k; ++i)
            out.push_back(base + i);
    } else if (index <= 0) {
        const double top = orders_.front();
        for (int i = k; i >= 1; --i)
            out.push_back(top - i);
    } else {
        const double lo = orders_[size_t(index - 1)];
        const double hi = orders_[size_t(index)];
        const double step = (hi - lo) / (k + 1);
        double previous = lo;
        for (int i = 1; i <= k; ++i) {
            const double order = lo + step * i;
            if (!(order > previous) || !(order < hi))
                return {};
            out.push_back(order);
            previous = order;
        }
    }
    for (double order : out)
        if (!std::isfinite(order))
            return {};
    return out;
}

// Spreads the order keys out again (1, 2, 3, ...), leaving `hole` free numbers before
// the record at `holeAt` when a batch needs room there.
Status ContactStore::renumber(int holeAt, int hole)
{
    Statement update(db_, "UPDATE Contacts SET StoreOrder = ?1 WHERE Contact_Number = ?2");
    if (!update.ok())
        return fail(QStringLiteral("Contact store"));
    for (size_t i = 0; i < records_.size(); ++i) {
        const double order = double(i + 1) + (int(i) >= holeAt ? hole : 0);
        sqlite3_reset(update.get());
        sqlite3_bind_double(update.get(), 1, order);
        sqlite3_bind_int64(update.get(), 2, records_[i].number);
        if (update.step() != SQLITE_DONE)
            return fail(QStringLiteral("Contact store"));
        orders_[i] = order;
    }
    return Status::success();
}

// One prepared insert or update, run again for each record.
Status ContactStore::writeRecord(sqlite3_stmt* st, ContactRecord& record, double order, bool isNew)
{
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlite3_bind_double(st, 1, order);
    for (int f = kFirstTextField; f <= kLastTextField; ++f)
        bindText(st, f + 1, record.textOf(f));
    bindBlob(st, Notes + 1, record.notes);
    bindBlob(st, Contact_Image + 1, record.image);
    if (!isNew)
        sqlite3_bind_int64(st, 16, record.number);
    if (sqlite3_step(st) != SQLITE_DONE)
        return fail(QStringLiteral("Contact store"));
    if (isNew)
        record.number = sqlite3_last_insert_rowid(db_);
    return Status::success();
}

Status ContactStore::post()
{
    if (state_ != State::Insert && state_ != State::Edit)
        return isOpen() ? Status::failure(QStringLiteral("Dataset not in edit or insert mode"))
                        : Status::failure(closedError());
    ContactRecord record = buffer_;
    cutToSizes(record);
    const bool isNew = state_ == State::Insert;
    if (Status s = insertBatchOrUpdate(record, isNew); !s)
        return s;
    state_ = State::Browse;
    bufferModified_ = false;
    return Status::success();
}

Status ContactStore::insertBatchOrUpdate(ContactRecord& record, bool isNew)
{
    if (isNew) {
        std::vector<ContactRecord> one{record};
        current_ = std::clamp(insertAt_, 0, count());
        eof_ = false;
        return insertBatch(one);
    }
    if (Status s = ensureDatabase(); !s)
        return s;
    if (Status s = exec("BEGIN IMMEDIATE"); !s)
        return s;
    const int at = current_;
    Statement update(db_, kUpdateSql);
    if (!update.ok()) {
        const Status s = fail(QStringLiteral("Contact store"));
        (void)exec("ROLLBACK");
        return s;
    }
    if (Status s = writeRecord(update.get(), record, orders_[size_t(at)], false); !s) {
        (void)exec("ROLLBACK");
        return s;
    }
    if (Status s = exec("COMMIT"); !s) {
        (void)exec("ROLLBACK");
        return s;
    }
    records_[size_t(at)] = record;
    return Status::success();
}

Status ContactStore::insertBatch(const std::vector<ContactRecord>& batch)
{
    size_t next = 0;
    return insertBatch(qsizetype(batch.size()), [&](ContactRecord& record) {
        record = batch[next++];
        return Status::success();
    });
}

Status ContactStore::insertBatch(qsizetype total, const RecordSource& next)
{
    if (!isOpen())
        return Status::failure(closedError());
    if (total <= 0)
        return Status::success();
    if (total > std::numeric_limits<int>::max() - qsizetype(records_.size()))
        return Status::failure(QStringLiteral("Contact store: too many contacts"));
    if (Status s = ensureDatabase(); !s)
        return s;
    if (Status s = exec("BEGIN IMMEDIATE"); !s)
        return s;

    // Each insert leaves the cursor on the new record, so the next goes before it: the
    // batch ends up at `at` in reverse order. Keys for all of it are made at once, and
    // the lists make room for the whole batch in one step, so a batch costs linear time.
    const int k = int(total);
    const int at = eof_ ? count() : std::clamp(current_, 0, count());
    const std::vector<double> savedOrders = orders_;
    const int savedCurrent = current_;
    const bool savedEof = eof_;
    bool placed = false;
    // A failure takes the records of this batch out again and restores the keys.
    const auto rollback = [&](Status s) {
        (void)exec("ROLLBACK");
        if (placed)
            records_.erase(records_.begin() + at, records_.begin() + at + k);
        orders_ = savedOrders;
        current_ = savedCurrent;
        eof_ = savedEof;
        return s;
    };
    std::vector<double> keys = ordersForInsertAt(at, k);
    if (keys.empty()) {
        if (Status s = renumber(at, k); !s)
            return rollback(s);
        for (int i = 0; i < k; ++i)
            keys.push_back(double(at + 1 + i));
    }
    Statement insert(db_, kInsertSql);
    if (!insert.ok())
        return rollback(fail(QStringLiteral("Contact store")));
    records_.insert(records_.begin() + at, size_t(k), ContactRecord{});
    placed = true;
    for (int j = 0; j < k; ++j) {
        ContactRecord& record = records_[size_t(at + k - 1 - j)];
        if (Status s = next(record); !s)
            return rollback(s);
        cutToSizes(record);
        record.number = 0;
        if (Status s = writeRecord(insert.get(), record, keys[size_t(k - 1 - j)], true); !s)
            return rollback(s);
    }
    orders_.insert(orders_.begin() + at, keys.begin(), keys.end());
    if (Status s = exec("COMMIT"); !s)
        return rollback(s);
    current_ = at;
    eof_ = false;
    return Status::success();
}

void ContactStore::cancel()
{
    if (state_ == State::Insert || state_ == State::Edit)
        state_ = State::Browse;
    bufferModified_ = false;
}

Status ContactStore::settle()
{
    if (state_ != State::Insert && state_ != State::Edit)
        return Status::success();
    if (bufferModified_)
        return post();
    cancel();
    return Status::success();
}

Status ContactStore::deleteCurrent()
{
    if (!isOpen())
        return Status::failure(closedError());
    if (current_ < 0)
        return Status::failure(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (state_ != State::Browse)
        cancel();
    if (Status s = ensureDatabase(); !s)
        return s;
    Statement del(db_, "DELETE FROM Contacts WHERE Contact_Number = ?1");
    if (!del.ok())
        return fail(QStringLiteral("Contact store"));
    sqlite3_bind_int64(del.get(), 1, records_[size_t(current_)].number);
    // One statement is one transaction in SQLite's autocommit mode.
    if (del.step() != SQLITE_DONE)
        return fail(QStringLiteral("Contact store"));
    records_.erase(records_.begin() + current_);
    orders_.erase(orders_.begin() + current_);
    setCurrent(current_);
    return Status::success();
}

Status ContactStore::deleteNumber(qint64 number)
{
    const int index = indexOfNumber(number);
    if (index < 0)
        return Status::failure(QStringLiteral("Contact not found"));
    current_ = index;
    return deleteCurrent();
}

std::vector<ContactRecord> ContactStore::view() const
{
    if (!filter_)
        return records_;
    std::vector<ContactRecord> out;
    for (const ContactRecord& r : records_)
        if (filter_->contains(r.number))
            out.push_back(r);
    return out;
}

} // namespace address_book
