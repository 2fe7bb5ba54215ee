# Panels and navigation, profile to controls, current, CLO, NTC and DC level editors and graphs.
target_sources(editors_core PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/main_graphs.cpp ${CMAKE_CURRENT_SOURCE_DIR}/main_graphs.h
  ${CMAKE_CURRENT_SOURCE_DIR}/main_checks.cpp ${CMAKE_CURRENT_SOURCE_DIR}/main_checks.h)
target_sources(nfc_gui PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/MainEditorsPanel.cpp ${CMAKE_CURRENT_SOURCE_DIR}/gui/MainEditorsPanel.h
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/paintbox.h
  ${CMAKE_SOURCE_DIR}/app/gui/TForm1_profile.cpp)
