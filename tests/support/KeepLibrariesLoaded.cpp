// Linked into the programs the suite runs on an X server. Under LeakSanitizer, the GL
// driver that the browser engine loads at start-up is unloaded again when the display
// closes; the leak check at exit then no longer sees the driver's globals, and what they
// hold shows as leaked from an unknown module that no suppression can name. Keeping
// every library loaded until the process ends keeps those roots in view.
#if defined(__SANITIZE_ADDRESS__)

#include <QCoreApplication>

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace {

void keepLoadedLibrariesLoaded()
{
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* list) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(list)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    // Outside the iteration: dlopen takes the loader's lock that the iteration holds.
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// The post routines run as the application object goes, before it closes the display.
void atStart()
{
    qAddPostRoutine(keepLoadedLibrariesLoaded);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(atStart)

#endif
