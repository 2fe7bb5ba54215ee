# Midnight schedule: calculator and editor logic without widgets, and the panel in the main window.
nfc_add_test(editors_midnight_core_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/midnight_dst_test.cpp ${CMAKE_CURRENT_LIST_DIR}/midnight_schedule_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/midnight_chart_test.cpp ${CMAKE_CURRENT_LIST_DIR}/midnight_noaa_test.cpp
  LIBS editors_core)
nfc_add_test(editors_midnight_window_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/midnight_window_test.cpp
  LIBS nfc_gui)
nfc_add_test(editors_midnight_panel_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/midnight_panel_test.cpp
  LIBS nfc_gui)
