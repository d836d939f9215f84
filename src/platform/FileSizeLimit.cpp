/*
 * Ignores SIGXFSZ for the whole process; unlike a handler, this disposition also survives exec.
 */
#include "platform/FileSizeLimit.h"

#include <csignal>

namespace kv {

void WritesPastTheSizeLimitFail()
{
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    sigemptyset(&ignored.sa_mask);
    ::sigaction(SIGXFSZ, &ignored, nullptr);
}

}  // namespace kv
