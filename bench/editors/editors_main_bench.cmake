# Showing a profile, the pending-edit check and the graphs of the main parameter panels.
nfc_add_bench(editors_main_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/main_show_bench.cpp LIBS nfc_gui driverselect_core)
