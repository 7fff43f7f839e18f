#pragma once

#include "BusPrive.h"
#include "LectureJournal.h"
