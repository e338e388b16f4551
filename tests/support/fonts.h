#pragma once

// A font configuration without any Japanese font, as on a machine that lacks
// fonts-ipafont-gothic: fontconfig reads it from FONTCONFIG_FILE.

#include <cstdio>
#include <filesystem>
#include <string>

#include "process.h"

namespace pelworth::testing {

// Writes `folder`/fonts.conf naming only the folder of DejaVu Sans and returns its path;
// empty when DejaVu Sans (fonts-dejavu-core) is not installed.
inline std::filesystem::path latinFontsOnly(const std::filesystem::path& folder) {
    std::string file;
    if (FILE* pipe = ::popen("fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null", "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) file += buffer;
        ::pclose(pipe);
    }
    if (file.find("DejaVuSans") == std::string::npos) return {};
    const auto config = folder / "fonts.conf";
    writeFile(config, "<?xml version=\"1.0\"?>\n<fontconfig><dir>" +
                          std::filesystem::path(file).parent_path().string() + "</dir><cachedir>" +
                          (folder / "font-cache").string() + "</cachedir></fontconfig>\n");
    return config;
}

}  // namespace pelworth::testing
