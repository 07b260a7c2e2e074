# cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DNAME=SYMBOL -DNAMESPACE=NS -P EmbedFile.cmake
# Writes a C++ source that holds FILE's bytes as `const unsigned char NS::SYMBOL[]`
# and its size as `const std::size_t NS::SYMBOL_bytes`.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    "
       bytes "${bytes}")
file(WRITE "${OUTPUT}.new"
     "// Made from ${INPUT} by cmake/EmbedFile.cmake at build time.\n"
     "#include <cstddef>\n\nnamespace ${NAMESPACE} {\n\n"
     "extern const unsigned char ${NAME}[];\nextern const std::size_t ${NAME}_bytes;\n"
     "const unsigned char ${NAME}[] = {\n    ${bytes}\n};\n"
     "const std::size_t ${NAME}_bytes = sizeof ${NAME};\n\n}  // namespace ${NAMESPACE}\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
