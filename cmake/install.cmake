# What `cmake --install` puts where (GNUInstallDirs, so a Debian package or any --prefix lays it
# out as the desktop expects), the Debian package's settings for `cpack -G DEB`, and the tests
# of both. The game finds its content relative to its own bin/ folder.
set(HD_APP_ID org.hearthday.Hearthday)
set(HD_ICON_SIZES 16 24 32 48 64 128 256 512)
# Debian names the folder after the package, not the project.
set(HD_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/hearthday)

install(TARGETS hearthday RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/hearthday PATTERN README.md EXCLUDE)
install(FILES packaging/${HD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${HD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${HD_ICON_SIZES})
  install(FILES content/icons/hearthday-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME hearthday.png)
endforeach()
install(FILES packaging/hearthday.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE packaging/copyright DESTINATION ${HD_DOC_DIR})
install(FILES content/fonts/LICENSE DESTINATION ${HD_DOC_DIR} RENAME LICENSE.fonts)

# ---- cpack -G DEB (from the build folder): a .deb of the installed files, its library
# ---- dependencies worked out by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hearthday)
set(CPACK_PACKAGE_VENDOR "The Hearthday developers")
set(CPACK_PACKAGE_CONTACT "The Hearthday developers <developers@hearthday.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "day of family life, a 3D household life simulation")
# The package's long description (after the summary), in lines as dpkg shows them.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A single mother gets her two children through a whole day, from waking"
  "them for school to putting them to bed, in fourteen levels against the"
  "clock: walking through the house and the town, driving between the shops,"
  "cooking, cleaning and caring for a sick child.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://hearthday.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without Mesa's drivers there is no OpenGL to draw with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)

# ---- the tests: the desktop entry and the metainfo validate, the man page formats cleanly and
# ---- names every option, an installed prefix runs after it is moved, and the Debian package
# ---- installs and its game opens its window and draws under Xvfb. Each is skipped (77)
# ---- without its tool.
set(HD_PACKAGING_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/packaging)
add_test(NAME desktop_entry_validates
  COMMAND bash ${HD_PACKAGING_TESTS}/desktop_entry_check.sh ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${HD_APP_ID}.desktop)
add_test(NAME metainfo_validates
  COMMAND bash ${HD_PACKAGING_TESTS}/metainfo_check.sh ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${HD_APP_ID}.metainfo.xml
          $<TARGET_FILE:hearthday>)
add_test(NAME man_page_formats_and_names_every_option
  COMMAND bash ${HD_PACKAGING_TESTS}/man_page_check.sh ${CMAKE_CURRENT_SOURCE_DIR}/packaging/hearthday.6
          $<TARGET_FILE:hearthday>)
add_test(NAME installed_copy_runs_after_moving
  COMMAND bash ${HD_PACKAGING_TESTS}/relocation_check.sh ${CMAKE_CURRENT_BINARY_DIR})
add_test(NAME debian_package_installs_and_starts
  COMMAND bash ${HD_PACKAGING_TESTS}/debian_package_check.sh ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(desktop_entry_validates metainfo_validates man_page_formats_and_names_every_option
  installed_copy_runs_after_moving debian_package_installs_and_starts PROPERTIES
  SKIP_RETURN_CODE 77 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
set_tests_properties(installed_copy_runs_after_moving debian_package_installs_and_starts PROPERTIES TIMEOUT 600)
if(Python3_Interpreter_FOUND)
  # content/icons/ is what tools/icon/build.py draws.
  add_test(NAME icons_match_their_script
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/tests/tools/icons_test.py)
endif()
