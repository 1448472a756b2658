#include "RtfReader.h"

#include "PlainTextStream.h"

namespace platform {

Status readRtf(QByteArrayView data, QTextDocument& document, const RtfReadLimits&)
{
    PlainTextStream::load(document, PlainTextStream::decode(data, StreamFormat::AnsiText));
    return Status::success();
}

} // namespace platform
