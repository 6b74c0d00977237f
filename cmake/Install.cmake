# `cmake --install BUILD [--prefix DIR]`: the program in bin/, its data and fonts
# in share/stormwing/ (where the program looks when installed), a desktop entry,
# and an icon: the Stormwing aircraft's picture, drawn by the game at install time.
include(GNUInstallDirs)

install(TARGETS stormwing RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stormwing/data)
install(FILES /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  DESTINATION ${CMAKE_INSTALL_DATADIR}/stormwing/fonts)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/stormwing.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon's aircraft is found by name, so the catalogue's order may change.
file(READ ${PROJECT_SOURCE_DIR}/data/catalogue.json catalogue)
string(JSON aircraft_count LENGTH "${catalogue}" aircraft)
math(EXPR last "${aircraft_count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${catalogue}" aircraft ${i} name)
  if(name STREQUAL "Stormwing")
    set(icon_aircraft ${i})
  endif()
endforeach()
if(NOT DEFINED icon_aircraft)
  message(FATAL_ERROR "data/catalogue.json has no aircraft named Stormwing for the icon")
endif()

set(icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(CODE "
  set(icon_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${icon_dir}\")
  file(MAKE_DIRECTORY \"\${icon_dir}\")
  message(STATUS \"Drawing: \${icon_dir}/stormwing.png\")
  execute_process(COMMAND \"$<TARGET_FILE:stormwing>\" --picture \"\${icon_dir}/stormwing.png\"
                          --aircraft ${icon_aircraft} --size 256x256 --data \"${PROJECT_SOURCE_DIR}/data\"
                  RESULT_VARIABLE drawn)
  if(NOT drawn EQUAL 0)
    message(FATAL_ERROR \"the icon could not be drawn (stormwing --picture said why above)\")
  endif()
")
