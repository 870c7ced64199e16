#pragma once

// The [Network] Online setting of kelvora.ini: Auto asks the system whether
// a connection exists, On and Off decide without asking.
enum class OnlineMode { Auto, On, Off };
