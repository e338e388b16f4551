# Writes the tables of Unicode's canonical composition (NFC) into a C++ source, from the
# Unicode Character Database as Debian's package unicode-data installs it: each canonical
# decomposition, whether its character is made again by composition, and each non-zero
# canonical combining class. The same tables serve the programs and the browser's core, which
# has no library of its own for this.
# Usage: cmake -DUCD=/usr/share/unicode -DOUTPUT=nfc_table.inc -P nfc_table.cmake
foreach(file UnicodeData.txt DerivedNormalizationProps.txt)
    if(NOT EXISTS ${UCD}/${file})
        message(FATAL_ERROR "${UCD}/${file} is missing: install Debian's unicode-data "
                            "(scripts/bootstrap)")
    endif()
endforeach()

# The characters that canonical composition never makes: each gets a variable of its own, so
# that looking one up takes no search.
file(STRINGS ${UCD}/DerivedNormalizationProps.txt exclusions
     REGEX "^[0-9A-F.]+ *; Full_Composition_Exclusion")
foreach(line IN LISTS exclusions)
    string(REGEX MATCH "^([0-9A-F]+)(\\.\\.([0-9A-F]+))?" range "${line}")
    set(last "${CMAKE_MATCH_3}")
    if(last STREQUAL "")
        set(last "${CMAKE_MATCH_1}")
    endif()
    math(EXPR first "0x${CMAKE_MATCH_1}")
    math(EXPR last "0x${last}")
    foreach(code RANGE ${first} ${last})
        set(excluded_${code} TRUE)
    endforeach()
endforeach()

# Fields: code; name; category; combining class; bidi class; decomposition; ….
file(STRINGS ${UCD}/UnicodeData.txt decomposing
     REGEX "^[0-9A-F]+;[^;]*;[^;]*;[0-9]+;[^;]*;[0-9A-F]")
set(decompositions "")
foreach(line IN LISTS decomposing)
    string(REGEX MATCH "^([0-9A-F]+);[^;]*;[^;]*;[0-9]+;[^;]*;([0-9A-F]+)( ([0-9A-F]+))?;"
           fields "${line}")
    set(code "${CMAKE_MATCH_1}")
    set(first "${CMAKE_MATCH_2}")
    set(second "${CMAKE_MATCH_4}")
    math(EXPR value "0x${code}")
    set(composes false)
    if(NOT second STREQUAL "" AND NOT DEFINED excluded_${value})
        set(composes true)
    endif()
    if(second STREQUAL "")
        set(second "0")
    endif()
    string(APPEND decompositions "    {0x${code}, 0x${first}, 0x${second}, ${composes}},\n")
endforeach()

file(STRINGS ${UCD}/UnicodeData.txt combining REGEX "^[0-9A-F]+;[^;]*;[^;]*;[1-9][0-9]*;")
set(classes "")
foreach(line IN LISTS combining)
    string(REGEX MATCH "^([0-9A-F]+);[^;]*;[^;]*;([0-9]+);" fields "${line}")
    string(APPEND classes "    {0x${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}},\n")
endforeach()

file(WRITE ${OUTPUT}.new "// Made by nfc_table.cmake from ${UCD}.
// In the order of their characters, as the Unicode Character Database lists them.
constexpr Decomposition kDecompositions[] = {
${decompositions}};
constexpr CombiningClass kCombiningClasses[] = {
${classes}};
")
file(RENAME ${OUTPUT}.new ${OUTPUT})
