# The main window (qorv_ui: the form and our layer over Qt Widgets) and the program QORV.
include(GNUInstallDirs)

set(QORV_APP_ID "io.github.tamsel.Tamsel")

add_library(qorv_ui STATIC
  Unit1.cpp
  byte_order_menu.cpp
  byte_order_menu.h
  Unit1.h
  inspector/bit_cells.cpp
  inspector/bit_cells.h
  inspector/inspector_panel.cpp
  inspector/inspector_panel.h
  inspector/value_text.cpp
  inspector/value_text.h
  widgets/appearance.cpp
  widgets/appearance.h
  widgets/application.cpp
  widgets/application.h
  widgets/elide.cpp
  widgets/elide.h
  widgets/errorbox.cpp
  widgets/errorbox.h
  widgets/fieldwidth.cpp
  widgets/format_menu.cpp
  widgets/format_menu.h
  widgets/fieldwidth.h
  widgets/keychord.cpp
  widgets/keychord.h
  widgets/language.cpp
  widgets/language.h
  widgets/language_menu.cpp
  widgets/language_menu.h
  widgets/menu.cpp
  widgets/menu.h
  widgets/menu_accessible.cpp
  widgets/menu_accessible.h
  widgets/note.cpp
  widgets/note.h
  widgets/platform.cpp
  widgets/platform.h
  widgets/reason_words.cpp
  widgets/reason_words.h
  widgets/termination.cpp
  widgets/termination.h
  widgets/textfield.cpp
  widgets/textfield.h
  ${PROJECT_SOURCE_DIR}/resources/qorv.qrc
)
target_include_directories(qorv_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

# The English window: the translation of every text of src/, compiled by lrelease into the
# program's resources (":/i18n/tamsel_en.qm"). The update_translations target runs lupdate over
# the same sources; tests/translations checks that the .ts file is complete.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
file(GLOB_RECURSE qorv_translated_sources CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
set(QORV_TS_FILES ${PROJECT_SOURCE_DIR}/resources/translations/tamsel_en.ts)
set(QORV_LUPDATE_OPTIONS -locations none -no-ui-lines)
qt_add_translations(qorv_ui
  TS_FILES ${QORV_TS_FILES}
  SOURCES ${qorv_translated_sources}
  RESOURCE_PREFIX /i18n
  LUPDATE_OPTIONS ${QORV_LUPDATE_OPTIONS})
target_compile_definitions(qorv_ui PRIVATE
  QORV_VERSION="${PROJECT_VERSION}"
  QORV_APP_ID="${QORV_APP_ID}"
)
target_link_libraries(qorv_ui PUBLIC conversion qorv_settings qorv_help Qt6::Widgets)
add_library(qorv::ui ALIAS qorv_ui)

add_executable(QORV QORV.cpp)
target_link_libraries(QORV PRIVATE qorv_ui)
# build/QORV, where the README's commands start it; its help text and settings file lie beside it.
set_target_properties(QORV PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# The help text and its English translation lie beside the executable, where F1 looks for them.
add_custom_command(TARGET QORV POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${PROJECT_SOURCE_DIR}/resources/QORV.txt $<TARGET_FILE_DIR:QORV>/QORV.txt
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${PROJECT_SOURCE_DIR}/resources/QORV.en.txt $<TARGET_FILE_DIR:QORV>/QORV.en.txt
  VERBATIM)

set(resources ${PROJECT_SOURCE_DIR}/resources)
# Installed as "qorv": lower case, as commands are named; it keeps its files' names (QORV.txt,
# QORV.ini), see settings/installed_layout.h. install(PROGRAMS) renames but does not strip as
# install(TARGETS) does: the strip that `cmake --install --strip` and CPack ask for is done here.
install(PROGRAMS $<TARGET_FILE:QORV> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME qorv)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\"
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/qorv\")
  endif()")
# The help texts (QORV.txt and its translations, QORV.<language>.txt), where an installed copy
# looks for them.
file(GLOB help_texts CONFIGURE_DEPENDS ${resources}/QORV*.txt)
install(FILES ${help_texts} DESTINATION ${CMAKE_INSTALL_DATADIR}/tamsel)
install(FILES ${resources}/${QORV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${resources}/${QORV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48)
  install(FILES ${resources}/icons/tamsel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${QORV_APP_ID}.png)
endforeach()
install(FILES ${resources}/icons/tamsel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${QORV_APP_ID}.svg)
