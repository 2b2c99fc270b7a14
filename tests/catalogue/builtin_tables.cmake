# Tests of the built-in tables (src/catalogue/tables); included by this folder's CMakeLists.
qelvo_add_test(catalogue_builtin_tables_test
  SOURCES builtin_tables_test.cpp
  LIBS qelvo_catalogue)
qelvo_add_test(catalogue_table_embedding_test
  SOURCES table_conversion_test.cpp table_registry_test.cpp
  LIBS qelvo_table_embedding)
