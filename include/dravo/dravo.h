/// \file
/// Dravo in one include: the toolkit (start-up, pointer, windows, drawing in
/// windows, controls and the event loop, the dialogs, the launcher), the
/// machine and the drawing library it runs on, the script machinery and the
/// headless host. No SDL: a program that opens a window includes
/// <dravo/window.h> instead. A program built on the installed package includes
/// <dravo/dravo.h>.
#pragma once

#include <dravo/controls/controls.h>
#include <dravo/controls/screen_query.h>
#include <dravo/dialogs/error_control.h>
#include <dravo/dialogs/open_file_dialog.h>
#include <dravo/dialogs/print_page.h>
#include <dravo/dialogs/save_as_dialog.h>
#include <dravo/draw/place_window.h>
#include <dravo/draw/window_shapes.h>
#include <dravo/draw/window_text.h>
#include <dravo/graphics/console.h>
#include <dravo/graphics/font_stroked.h>
#include <dravo/graphics/graph.h>
#include <dravo/graphics/png_file.h>
#include <dravo/hosts/host_headless.h>
#include <dravo/launcher/launcher.h>
#include <dravo/machine/bios_disk.h>
#include <dravo/machine/clock.h>
#include <dravo/machine/cp437.h>
#include <dravo/machine/dir_search.h>
#include <dravo/machine/dos_files.h>
#include <dravo/machine/host.h>
#include <dravo/machine/keyboard.h>
#include <dravo/machine/machine.h>
#include <dravo/machine/mouse_driver.h>
#include <dravo/machine/printer.h>
#include <dravo/machine/speaker.h>
#include <dravo/pointer/pointer.h>
#include <dravo/script/headless_script.h>
#include <dravo/script/headless_script_file.h>
#include <dravo/script/screen_view.h>
#include <dravo/script/session_recorder.h>
#include <dravo/startup/about_screen.h>
#include <dravo/startup/startup.h>
#include <dravo/windows/swap_files.h>
#include <dravo/windows/window_close.h>
#include <dravo/windows/window_draw.h>
#include <dravo/windows/window_move.h>
#include <dravo/windows/windows.h>
