/*
 * Defines the single options record that the whole program shares.
 */
#include "output/PrintOptions.h"

CPrintOptions PrintOptions;
