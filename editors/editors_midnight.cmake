target_sources(nfc_gui PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/TForm1_midnight.cpp)
