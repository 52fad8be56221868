# Writes the MD5 digest of the compiled help file as a constant of HelpFile.
#   cmake -DCHM=help.chm -DOUT=HelpFileDigest.cpp -P HelpFileDigest.cmake
file(MD5 "${CHM}" digest)
file(WRITE "${OUT}.new" "#include \"core/help/HelpFile.h\"\n\nconst QString HelpFile::carriedDigest = QStringLiteral(\"${digest}\");\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
