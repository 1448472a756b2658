#pragma once
// The document cipher: copies a file while shifting every byte by a password-seeded
// pseudo-random amount (0..9), behind a 4-byte header that lets the password be
// checked. Source and target may be the same file; the target is replaced only
// after a complete write (temporary file in the same folder, atomic rename), so a
// failure never leaves a half-written document.
//
// File layout: header = (key word + IntKey) mod 2^32, little-endian; then each byte
// b at offset i as (b + D(i)) mod 256, one keystream across the whole file.

#include "Result.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

// The keystream: a 32-bit linear congruential generator seeded with the key word;
// each draw advances the state, then yields the high 32 bits of state * 10.
class CryptKeystream {
public:
    static constexpr quint32 kMultiplier = 134775813u;
    static constexpr quint32 kIncrement = 1u;

    explicit CryptKeystream(quint32 seed) : state_(seed) {}
    quint8 next()
    {
        state_ = state_ * kMultiplier + kIncrement;
        return quint8((quint64(state_) * 10u) >> 32);
    }

private:
    quint32 state_;
};

// The first four password characters as ANSI bytes, little-endian, 0 for missing.
quint32 cryptKeyWord(const QString& password);

enum class CryptOutcome {
    Done,
    Cancelled,   // the user declined to replace an existing target
    BadPassword, // the header does not match the password
    Failed,      // a file could not be read or written; nothing was replaced
};

// What the cipher tells or asks the user. The owner answers through its dialogs; left
// unset, messages go nowhere and every question is answered No.
struct CryptPrompts {
    std::function<void(const QString& text)> message;   // a plain message box
    std::function<bool(const QString& question)> confirm; // a Yes/No warning; true for Yes
};

class TCryptFile : public QObject {
    Q_OBJECT
public:
    // The built-in key; the document window reads the one in use from its settings.
    static constexpr qint32 kBuiltInIntKey = 0x3C5A7E19;

    explicit TCryptFile(QObject* owner = nullptr);

    QString Infile;
    QString Outfile;
    CryptPrompts Prompts;

    const QString& Password() const { return password_; }
    // Five or more characters: "Max. length 4 characters", old value kept.
    bool setPassword(const QString& value);
    qint32 IntKey() const { return intKey_; }
    // 0 and -1: "Value not allowed", old value kept.
    bool setIntKey(qint32 value);

    CryptOutcome Encrypt();
    CryptOutcome Decrypt();
    // Why the last operation failed (CryptOutcome::Failed), for the caller's message.
    const QString& lastError() const { return lastError_; }

private:
    enum class Direction { Protect, Unprotect };
    CryptOutcome run(Direction direction);
    void tell(const QString& text) const;

    QString password_;
    qint32 intKey_ = kBuiltInIntKey;
    QString lastError_;
};
