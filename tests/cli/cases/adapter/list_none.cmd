# Both drivers loaded, no function bound to them: nothing to list.
tvcli adapter --list
tvcli adapter --count
