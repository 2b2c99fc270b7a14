# Tests of the built-in tables (src/catalogue/tables); included by this folder's CMakeLists.
qelvo_add_test(catalogue_builtin_tables_test
  SOURCES builtin_tables_test.cpp
  LIBS qelvo_catalogue)
# GBK against the tables' UTF-8 sources, with the same expectations on every system.
qelvo_add_test(catalogue_gbk_text_test
  SOURCES gbk_text_test.cpp
  LIBS qelvo_catalogue)
target_compile_definitions(catalogue_gbk_text_test PRIVATE
  QELVO_TABLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}/src/catalogue/tables")
# The table converter is a program of the build machine; a cross build imports it.
if(NOT CMAKE_CROSSCOMPILING)
  qelvo_add_test(catalogue_table_embedding_test
    SOURCES table_conversion_test.cpp table_registry_test.cpp
    LIBS qelvo_table_embedding)
endif()
