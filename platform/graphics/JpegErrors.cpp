#include "JpegErrors.h"

namespace platform {
namespace {

void onError(j_common_ptr info)
{
    auto* err = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr, int) {} // warnings are not shown

} // namespace

jpeg_error_mgr* installJpegErrors(JpegErrorManager& err)
{
    jpeg_error_mgr* base = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.emit_message = onMessage;
    return base;
}

} // namespace platform
