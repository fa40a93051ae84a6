# The launcher and its icon. The entry names the program by its full path, since a prefix need not be on the PATH,
# and is therefore written while installing: `cmake --install --prefix` may choose the prefix as late as that.

install(CODE "
    get_filename_component(program \"\${CMAKE_INSTALL_PREFIX}/bin/kiv\" ABSOLUTE)
    configure_file(\"${CMAKE_CURRENT_LIST_DIR}/kiv.desktop.in\" \"${PROJECT_BINARY_DIR}/kiv.desktop\" @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/kiv.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/images/kiv.svg DESTINATION share/icons/hicolor/scalable/apps)
