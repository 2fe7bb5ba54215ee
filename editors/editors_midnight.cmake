# Midnight schedule, sun and daylight-saving calculator (see editors/CMakeLists.txt).
target_sources(editors_core PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/dstcalculator.cpp ${CMAKE_CURRENT_SOURCE_DIR}/dstcalculator.h
  ${CMAKE_CURRENT_SOURCE_DIR}/midnight_schedule.cpp ${CMAKE_CURRENT_SOURCE_DIR}/midnight_schedule.h
  ${CMAKE_CURRENT_SOURCE_DIR}/midnight_chart.cpp ${CMAKE_CURRENT_SOURCE_DIR}/midnight_chart.h
)
target_sources(nfc_gui PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/midnight_paintbox.cpp ${CMAKE_CURRENT_SOURCE_DIR}/gui/midnight_paintbox.h
)
target_sources(nfc_gui PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/MidnightEditorPanel.cpp ${CMAKE_CURRENT_SOURCE_DIR}/gui/MidnightEditorPanel.h)
