# Writes a C++ source holding files as byte arrays, for pictures the program
# needs wherever it is started. Run with cmake -P:
#   -DOUTPUT=<file.cpp> -DHEADER=<include> -DARRAY=<name> -DSIZES=<n|...> -DFILES=<path|...>
# ("|" separates, as ";" would split the command line). The source defines
# `const embedded_file ARRAY[]` and `ARRAY_count`.
string(REPLACE "|" ";" SIZES "${SIZES}")
string(REPLACE "|" ";" FILES "${FILES}")
list(LENGTH FILES count)
set(arrays "")
set(entries "")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  list(GET FILES ${index} file)
  list(GET SIZES ${index} size)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" length)
  math(EXPR bytes "${length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(APPEND arrays "const unsigned char data_${index}[${bytes}] = {\n    ${hex}\n};\n")
  string(APPEND entries "    {${size}, data_${index}, sizeof data_${index}},\n")
endforeach()
file(WRITE ${OUTPUT}.new "// Generated at build time; do not edit.\n#include \"${HEADER}\"\n\nnamespace quorvel {\n\nnamespace {\n\n${arrays}\n} // namespace\n\nconst embedded_file ${ARRAY}[] = {\n${entries}};\nconst std::size_t ${ARRAY}_count = ${count};\n\n} // namespace quorvel\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
