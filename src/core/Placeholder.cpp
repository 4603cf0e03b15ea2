namespace kestrelog_core_placeholder {}
