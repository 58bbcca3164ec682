/*
 * Defines the trading day's shared record, picked company and news ticker.
 */
#include "game.h"

game_world g_wi;
int32_t g_selected_corp = -1;
si_ticker* g_news_ticker;
