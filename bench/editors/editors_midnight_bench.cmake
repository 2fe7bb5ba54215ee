# Midnight: the astronomical point computation and the chart of six points.
nfc_add_bench(editors_midnight_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_midnight.cpp LIBS editors_core)
