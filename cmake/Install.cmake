# `cmake --install` lays the game out as bin/plovik beside share/plovik, where
# the program looks for its data relative to its own path, so the installed
# game runs from any folder. The desktop entry and the icon go to the places
# desktops search under the prefix.
install(TARGETS plovik RUNTIME DESTINATION bin)

# The entry names the program by its full installed path, which is known only
# at install time (`cmake --install --prefix` may change it).
set(desktop_in ${PROJECT_SOURCE_DIR}/packaging/plovik.desktop.in)
set(desktop_out ${PROJECT_BINARY_DIR}/packaging/plovik.desktop)
install(CODE "
  set(PLOVIK_INSTALLED_BINARY \"\${CMAKE_INSTALL_PREFIX}/bin/plovik\")
  configure_file(\"${desktop_in}\" \"${desktop_out}\" @ONLY)
")
install(FILES ${desktop_out} DESTINATION share/applications)
install(FILES ${PROJECT_BINARY_DIR}/share/plovik/art/logo/app_icon.png
  DESTINATION share/icons/hicolor/256x256/apps RENAME plovik.png)
