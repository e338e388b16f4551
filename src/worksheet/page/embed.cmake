# Writes the page's style and script into a C++ source, with their SHA-256 digests for the
# page's Content-Security-Policy, which allows exactly this style and this script.
# Usage: cmake -DOUTPUT=page_assets.cpp -DSTYLE=page.css -DSCRIPTS="answer.js;page.js" -P embed.cmake
file(READ ${STYLE} style)
set(script "")
foreach(part IN LISTS SCRIPTS)
    file(READ ${part} text)
    string(APPEND script "${text}")
endforeach()
string(SHA256 style_sha256 "${style}")
string(SHA256 script_sha256 "${script}")
file(WRITE ${OUTPUT} "// Made by embed.cmake from the files of src/worksheet/page/.
#include \"page_assets.h\"

namespace pelworth::worksheet {

const std::string_view kPageStyle = R\"PAGE(${style})PAGE\";
const std::string_view kPageStyleSha256 = \"${style_sha256}\";
const std::string_view kPageScript = R\"PAGE(${script})PAGE\";
const std::string_view kPageScriptSha256 = \"${script_sha256}\";

}  // namespace pelworth::worksheet
")
