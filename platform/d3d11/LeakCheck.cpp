// Sanitizer builds only: the leak check must see whose blocks are left at exit.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "platform/d3d11/Internal.h"

#if defined(__SANITIZE_ADDRESS__)
// Mesa's software renderer keeps a few small blocks to the end of the process;
// they are its own, not ours. Keep the driver loaded to the end so the leak
// check can tell whose they are, and leave them out of its report.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }

namespace d3d11detail {
void PinDriverForLeakCheck() {
    static bool done = false;
    if (done) return;
    done = true;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so")) {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);  // one more reference: never unloaded
            }
            return 0;
        },
        nullptr);
}
}  // namespace d3d11detail
#else
namespace d3d11detail {
void PinDriverForLeakCheck() {}
}  // namespace d3d11detail
#endif
