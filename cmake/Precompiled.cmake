# Precompiled headers. Most of the build time went into parsing the same Qt and standard
# headers for every source; each set below is compiled once, by a target of its own, and
# the targets of that kind reuse it (their flags agree: every target links veltrio_config
# and Qt, and the test definitions do not reach these headers).
#
# veltrio_precompiled(TARGET KIND): KIND is core (Qt Core only), widgets or gtest. Qt Test's
# headers read each test's own folder names, so the window tests take the widgets set.

set(veltrio_pch_core
  <algorithm> <array> <functional> <memory> <optional> <vector>
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
  <QRegularExpression> <QSet> <QString> <QStringList> <QVariant>)
set(veltrio_pch_widgets ${veltrio_pch_core}
  <QApplication> <QCheckBox> <QComboBox> <QEvent> <QFrame> <QHeaderView> <QKeyEvent>
  <QLabel> <QLineEdit> <QMainWindow> <QMenuBar> <QPainter> <QPixmap> <QPushButton>
  <QScrollBar> <QTableWidget> <QWidget>)

set(veltrio_pch_dir ${CMAKE_CURRENT_LIST_DIR})

function(veltrio_pch_base kind)
  if(TARGET veltrio_pch_${kind})
    return()
  endif()
  add_library(veltrio_pch_${kind} STATIC ${veltrio_pch_dir}/pch.cpp)
  if(kind STREQUAL "core")
    target_link_libraries(veltrio_pch_${kind} PRIVATE veltrio_config Qt6::Core)
    target_precompile_headers(veltrio_pch_${kind} PRIVATE ${veltrio_pch_core})
  elseif(kind STREQUAL "widgets")
    target_link_libraries(veltrio_pch_${kind} PRIVATE veltrio_config Qt6::Widgets)
    target_precompile_headers(veltrio_pch_${kind} PRIVATE ${veltrio_pch_widgets})
  elseif(kind STREQUAL "gtest")
    target_link_libraries(veltrio_pch_${kind} PRIVATE veltrio_config Qt6::Core GTest::gtest)
    target_precompile_headers(veltrio_pch_${kind} PRIVATE ${veltrio_pch_core} <gtest/gtest.h>)
  else()
    message(FATAL_ERROR "no precompiled headers of the kind ${kind}")
  endif()
endfunction()

function(veltrio_precompiled target kind)
  veltrio_pch_base(${kind})
  target_precompile_headers(${target} REUSE_FROM veltrio_pch_${kind})
endfunction()
