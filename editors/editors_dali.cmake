# DALI configuration and memory bank, Control Phase, configuration lock, fade times.
target_sources(editors_core PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/dali_values.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dali_fade.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dali_controlphase.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dali_lock.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dali_pages.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/fieldmessages.cpp)
target_sources(nfc_gui PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/DaliEditorPanel.h
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/DaliEditorPanel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/DaliEditorPanel_pages.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/DaliEditorPanel_handlers.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/ControlPhaseLockPanel.h
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/ControlPhaseLockPanel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/dali_widgets.h
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/dali_widgets.cpp)
