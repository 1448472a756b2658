#pragma once
// libjpeg's error handling for the codec and the writer: an error jumps back to the
// caller's setjmp on `jump` with libjpeg's message kept; warnings are dropped.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace platform {

struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Sets `err` up; the result goes into the codec's `err` field.
jpeg_error_mgr* installJpegErrors(JpegErrorManager& err);

} // namespace platform
