# DALI, memory bank, Control Phase, lock and fade time editors.
nfc_add_test(editors_dali_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dali_values_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/dali_fade_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/dali_controlphase_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/dali_lock_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/fieldmessages_test.cpp
  LIBS editors_core)
nfc_add_test(editors_dali_gui_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dali_window_test.cpp
  LIBS nfc_gui driverselect_core)
nfc_add_test(editors_controlphaselock_panel_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/controlphaselock_panel_test.cpp
  LIBS nfc_gui)
nfc_add_test(editors_dali_input_roundtrip_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dali_input_roundtrip_test.cpp
  LIBS nfc_gui nfc_test_support_gui)
