# Panels and navigation, profile to controls, current, CLO, NTC and DC level editors and graphs.
nfc_add_test(editors_main_core_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/main_core_test.cpp LIBS editors_core)
nfc_add_test(editors_main_window_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/main_window_test.cpp
  LIBS nfc_gui nfc_test_support_gui)
nfc_add_test(editors_main_panel_host_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/main_panel_host_test.cpp
  LIBS nfc_gui nfc_test_support_gui)
