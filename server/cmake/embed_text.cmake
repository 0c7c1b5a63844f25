# Writes a C++ source whose function NAME returns the bytes of INPUT.
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DNAMESPACE=ns -DNAME=fn -DHEADER=h -P embed_text.cmake
file(READ "${INPUT}" bytes HEX)
# Sixteen bytes a line, so compilers and editors stay at ease.
string(REGEX REPLACE "(................................)" "\\1\n" bytes "${bytes}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; do not edit.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace ${NAMESPACE} {\n\n"
  "namespace {\nconst char kBytes[] = {\n${bytes}};\n}\n\n"
  "std::string_view ${NAME}() {\n    return {kBytes, sizeof kBytes};\n}\n\n"
  "} // namespace ${NAMESPACE}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
