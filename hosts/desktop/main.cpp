/*
 * Parses the arguments, answers help or version at once, and otherwise returns what
 * DesktopHost::run returns.
 */
#include "app/AppDelegate.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/desktop/HostOptions.h"

#include <iostream>

int main(int argc, char** argv) {
    std::string error;
    std::optional<HostOptions> options = HostOptions::parse({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "cinnabar: " << error << "\n" << HostOptions::usage();
        return 2;
    }
    if (options->help) {
        std::cout << HostOptions::usage();
        return 0;
    }
    if (options->version) {
        std::cout << HostOptions::versionText();
        return 0;
    }
    AppDelegate app;
    // Declared after app, so the host is destroyed first, while the application it ran still
    // exists.
    DesktopHost host(*options);
    return host.run(app);
}
