#include "Crypt.h"

#include "AtomicSave.h"
#include "Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {
constexpr qint64 kBlockSize = 16384;
}

quint32 cryptKeyWord(const QString& password)
{
    const QByteArray bytes = platform::Cp1252::fromUnicode(QStringView(password).left(4));
    quint32 key = 0;
    for (int i = 0; i < bytes.size() && i < 4; ++i)
        key |= quint32(quint8(bytes[i])) << (8 * i);
    return key;
}

TCryptFile::TCryptFile(QObject* owner)
    : QObject(owner)
{
}

void TCryptFile::tell(const QString& text) const
{
    if (Prompts.message)
        Prompts.message(text);
}

bool TCryptFile::setPassword(const QString& value)
{
    if (value.size() >= 5) {
        tell(QStringLiteral("Max. length 4 characters"));
        return false;
    }
    password_ = value;
    return true;
}

bool TCryptFile::setIntKey(qint32 value)
{
    if (value == 0 || value == -1) {
        tell(QStringLiteral("Value not allowed"));
        return false;
    }
    intKey_ = value;
    return true;
}

CryptOutcome TCryptFile::Encrypt()
{
    return run(Direction::Protect);
}

CryptOutcome TCryptFile::Decrypt()
{
    return run(Direction::Unprotect);
}

CryptOutcome TCryptFile::run(Direction direction)
{
    lastError_.clear();
    const bool inPlace = Infile == Outfile;
    if (!inPlace && QFileInfo::exists(Outfile)) {
        const QString question = QStringLiteral("The target file : ") + QFileInfo(Outfile).fileName()
            + QStringLiteral("\ralready exists.\rAny data will be lost.\r\rProceed ?");
        if (!Prompts.confirm || !Prompts.confirm(question))
            return CryptOutcome::Cancelled;
    }

    auto fail = [this](const QString& why) {
        lastError_ = why;
        return CryptOutcome::Failed;
    };

    QFile source(Infile);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot open %1: %2").arg(Infile, source.errorString()));

    const quint32 key = cryptKeyWord(password_);
    CryptKeystream stream(key);

    if (direction == Direction::Unprotect) {
        char header[4];
        const qint64 got = source.read(header, 4);
        if (got < 0)
            return fail(QStringLiteral("Cannot read %1: %2").arg(Infile, source.errorString()));
        if (got < 4 || qFromLittleEndian<quint32>(header) - quint32(intKey_) != key) {
            tell(QStringLiteral("Bad password !"));
            return CryptOutcome::BadPassword;
        }
    }

    // In place the target is the source itself, replaced only after a complete write;
    // a failed write names the system's reason.
    const platform::Status written = platform::saveFileAtomically(Outfile, [&](QIODevice& target) {
        const auto writeFailed = [&] { return platform::Status::failure(QStringLiteral("Cannot write %1: %2").arg(Outfile, target.errorString())); };
        if (direction == Direction::Protect) {
            char header[4];
            qToLittleEndian<quint32>(key + quint32(intKey_), header);
            if (target.write(header, 4) != 4)
                return writeFailed();
        }
        QByteArray block(kBlockSize, Qt::Uninitialized);
        for (;;) {
            const qint64 read = source.read(block.data(), kBlockSize);
            if (read < 0)
                return platform::Status::failure(QStringLiteral("Cannot read %1: %2").arg(Infile, source.errorString()));
            if (read == 0)
                return platform::Status::success();
            char* p = block.data();
            if (direction == Direction::Protect)
                for (qint64 i = 0; i < read; ++i)
                    p[i] = char(quint8(p[i]) + stream.next());
            else
                for (qint64 i = 0; i < read; ++i)
                    p[i] = char(quint8(p[i]) - stream.next());
            if (target.write(p, read) != read)
                return writeFailed();
        }
    });
    source.close();
    if (!written)
        return fail(written.error());
    return CryptOutcome::Done;
}
