# What a Linux desktop needs to list the installed game: the .desktop entry and the icon, drawn
# at build time in the hicolor theme's sizes (included from app/CMakeLists.txt).
add_executable(gw_draw_icon ${CMAKE_CURRENT_LIST_DIR}/draw_icon.cpp)
target_link_libraries(gw_draw_icon PRIVATE gw_render)

set(GW_ICON_SIZES 64 128 256)
set(GW_ICON_FILES)
foreach(size ${GW_ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/share/icons/hicolor/${size}x${size}/apps/gridwright.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/icons/hicolor/${size}x${size}/apps
    COMMAND gw_draw_icon ${size} ${icon}
    DEPENDS gw_draw_icon
    COMMENT "Drawing the ${size}x${size} icon")
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  list(APPEND GW_ICON_FILES ${icon})
endforeach()
add_custom_target(gw_icons ALL DEPENDS ${GW_ICON_FILES})

install(FILES ${CMAKE_CURRENT_LIST_DIR}/gridwright.desktop DESTINATION share/applications)
