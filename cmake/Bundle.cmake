# The bundle is the read-only folder that ships with the program. It lies at ../share/kiv as seen from the
# executable, in the build folder as under any install prefix.

set(KIV_BUNDLE ${PROJECT_BINARY_DIR}/share/kiv)

file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*)
add_custom_command(OUTPUT resources.stamp
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources ${KIV_BUNDLE}
    COMMAND ${CMAKE_COMMAND} -E touch resources.stamp
    DEPENDS ${resource_files}
    COMMENT "Copying resources into the bundle")
add_custom_target(resources ALL DEPENDS resources.stamp)

install(DIRECTORY ${KIV_BUNDLE} DESTINATION share)
